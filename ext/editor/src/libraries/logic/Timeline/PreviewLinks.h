#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/StaticPreview/Object.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Timeline {

// The one link view from the clip engines' ranges to the previews made for
// them: a preview linked to an enlisted range goes to that range's engine.
// The routing follows enlist and withdraw at once; the registrations wait
// for publish, which sends all of them in one request, so that many clips
// joining or leaving cost one.
class Controller::PreviewLinks : private Connection::View<Composition::Range, StaticPreview::Object> {
public:
    PreviewLinks();

    // The range's previews go to the engine; the range is registered with
    // the next publish.
    void enlist(const Composition::Range* range, ClipEngine* engine);
    // The range's previews go nowhere from now on; it is unregistered with
    // the next publish.
    void withdraw(const Composition::Range* range);
    // Sends the waiting registrations and unregistrations in one request.
    // Asked for while the view's notification runs, it sends them after.
    void publish();

private:
    using Links = Connection::View<Composition::Range, StaticPreview::Object>;

    void changed(const Connection::Object<Composition::Range, StaticPreview::Object>* current,
                 const Connection::Object<Composition::Range, StaticPreview::Object>* previous) override;
    void connectionAdded(const Composition::Range* range, const StaticPreview::Object* preview) override;
    using Links::changed;

    std::unordered_map<const Composition::Range*, ClipEngine*> engines_;
    std::vector<const Composition::Range*> enlisted_;
    std::unordered_set<const Composition::Range*> withdrawn_;
    bool notifying_ = false;
    bool deferred_ = false;
};

}  // namespace Timeline
