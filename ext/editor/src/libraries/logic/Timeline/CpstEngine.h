#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Composition/View.h>

#include <util/Scheduler.h>

#include <memory>
#include <set>

namespace Composition {
class Object;
class Range;
}  // namespace Composition
namespace Serialize {
class Trash;
}
namespace Transition {
class Object;
}

namespace Timeline {

class CompositionRecord;
class SourceProvider;
class TransitionEngine;

// The composition of one timeline: made with the timeline's own video and
// audio as its outputs, and kept equal to what the timeline shows: one
// range per clip, one per transition, and generated ranges for extended,
// frozen, stretched and empty media. The engine owns the composition object
// and the timeline's transition engine; the composition controller owns the
// composition in the model.
class Controller::CpstEngine : public Composition::View {
public:
    CpstEngine(Controller& controller, const Timeline::Object* timeline, SourceProvider& provider);
    // Removes the composition, then the timeline's outputs, and deletes the
    // composition and every range made for it; a deferred rebuild is dropped.
    ~CpstEngine() override;
    CpstEngine(const CpstEngine&) = delete;
    CpstEngine& operator=(const CpstEngine&) = delete;

    // Rebuilds the ranges: after an edit of timings and links only, those
    // of the clips it touched and their neighbours; otherwise all. Returns
    // the composition, or null while it is empty.
    const Composition::Object* update();
    // A whole rebuild on a later pass of the event loop; one per burst.
    void schedule();
    // The clip's part is rebuilt with the next rebuild, be it an edit's or
    // the whole one that this schedules.
    void touch(const Timeline::Clip* clip);
    // The range of a transition that left its clip goes back to the pool.
    void releaseTransition(const Transition::Object* transition);

    const Composition::Object* composition() const { return composition_; }
    // What edits replaced, kept until the next whole rebuild: until then
    // generated ranges may play copies of a source that point at it.
    Serialize::Trash& retired() { return *retired_; }
    // Whether the composition has no length yet.
    bool isEmpty() const;

private:
    class Builder;

    void scheduledUpdate();

    Controller& controller_;
    const Timeline::Object* timeline_;
    SourceProvider& provider_;
    Composition::Object* composition_;
    std::unique_ptr<TransitionEngine> transitions_;
    std::unique_ptr<CompositionRecord> record_;
    // Whether the composition took the record's ranges, and its main
    // range then.
    bool published_ = false;
    const Composition::Range* publishedMain_ = nullptr;
    std::unique_ptr<Serialize::Trash> retired_;
    Korvel::Util::Scheduler<CpstEngine> scheduler_;
};

}  // namespace Timeline
