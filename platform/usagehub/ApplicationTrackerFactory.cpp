#include "usagehub/ApplicationTrackerFactory.h"

#include <algorithm>
#include <vector>

namespace Korvel::Tracking {

struct ApplicationTracker::Impl {
    std::vector<boost::intrusive_ptr<IApplicationTrackerWrapper>> wrappers;
};

ApplicationTracker::ApplicationTracker() : impl_(std::make_unique<Impl>()) {}

ApplicationTracker::~ApplicationTracker() = default;

std::size_t ApplicationTracker::WrapperCount() const {
    return impl_->wrappers.size();
}

boost::intrusive_ptr<ApplicationTracker> ApplicationTrackerFactory::GetApplicationTracker() {
    static const boost::intrusive_ptr<ApplicationTracker> tracker(new ApplicationTracker);
    return tracker;
}

void ApplicationTrackerFactory::AddWrapper(boost::intrusive_ptr<IApplicationTrackerWrapper> wrapper) {
    auto& wrappers = GetApplicationTracker()->impl_->wrappers;
    if (wrapper && std::find(wrappers.begin(), wrappers.end(), wrapper) == wrappers.end())
        wrappers.push_back(std::move(wrapper));
}

void ApplicationTrackerFactory::RemoveWrapper(const IApplicationTrackerWrapper* wrapper) {
    auto& wrappers = GetApplicationTracker()->impl_->wrappers;
    wrappers.erase(std::remove_if(wrappers.begin(), wrappers.end(),
                                  [wrapper](const auto& held) { return held.get() == wrapper; }),
                   wrappers.end());
}

}  // namespace Korvel::Tracking
