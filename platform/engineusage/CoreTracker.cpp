#include "engineusage/CoreTracker.h"

#include <utility>

namespace Korvel::Tracking {

CoreTracker::CoreTracker(boost::intrusive_ptr<ApplicationTracker> application) : application_(std::move(application)) {}

CoreTracker::~CoreTracker() = default;

boost::intrusive_ptr<ApplicationTracker> CoreTracker::GetApplicationTracker() const {
    return application_;
}

}  // namespace Korvel::Tracking
