#include "logic/Timeline/PreviewLinks.h"

#include "logic/Timeline/ClipEngine.h"

#include <algorithm>
#include <functional>

namespace Timeline {

Controller::PreviewLinks::PreviewLinks() : PubSub::Agent("Timeline::Controller") {}

void Controller::PreviewLinks::enlist(const Composition::Range* range, ClipEngine* engine) {
    // A range at the address of one still waiting to leave is a new one:
    // the old one leaves first, so the new one hears the links it finds.
    if (withdrawn_.count(range))
        publish();
    engines_[range] = engine;
    enlisted_.push_back(range);
}

void Controller::PreviewLinks::withdraw(const Composition::Range* range) {
    if (engines_.erase(range))
        withdrawn_.insert(range);
}

void Controller::PreviewLinks::publish() {
    if (enlisted_.empty() && withdrawn_.empty())
        return;
    if (notifying_) {
        deferred_ = true;
        return;
    }
    // In address order, as the link object keeps them.
    std::sort(enlisted_.begin(), enlisted_.end(), std::less<const Composition::Range*>());
    auto chain = change();
    for (const Composition::Range* range : withdrawn_)
        chain->src2tgt.erase(range);
    for (const Composition::Range* range : enlisted_)
        if (engines_.count(range))
            chain->src2tgt[range];
    enlisted_.clear();
    withdrawn_.clear();
}

void Controller::PreviewLinks::changed(const Connection::Object<Composition::Range, StaticPreview::Object>* current,
                                       const Connection::Object<Composition::Range, StaticPreview::Object>* previous) {
    notifying_ = true;
    Links::changed(current, previous);
    notifying_ = false;
    if (deferred_) {
        deferred_ = false;
        publish();
    }
}

void Controller::PreviewLinks::connectionAdded(const Composition::Range* range, const StaticPreview::Object* preview) {
    const auto engine = engines_.find(range);
    if (engine != engines_.end() && preview)
        engine->second->previewLinked(preview);
}

}  // namespace Timeline
