#pragma once

#include <logic/Timeline/Controller.h>

#include <interface/Selection/View.h>

#include <map>
#include <set>
#include <vector>

namespace Timeline {

// Owns the clip selection set of every timeline of the controller.
// Selecting a video clip selects its linked audio with it; a clip that
// leaves its timeline leaves the selection in the same change.
class Controller::SelectionEngine : public Selection::View<Timeline::Clip> {
public:
    SelectionEngine();
    // Deletes the sets still held, without a message.
    ~SelectionEngine() override;

    // The timeline's set, made and announced (Added) on first use.
    const Selection::Set<Timeline::Clip>* provideSelection(const Timeline::Object* timeline);
    // Keeps current's set in `wanted` and takes the clips that `wanted`
    // drops out of it (Changed goes out when it held some).
    void verify(const Timeline::Object* current, Timeline::Object* wanted);
    // Adds the clips to the timeline's set as its owner (Changed goes out).
    void select(const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& clips);
    // Removes (Removed goes out) and deletes the timeline's set.
    void destroySelection(const Timeline::Object* timeline);

protected:
    void changeRequested(Selection::Set<Timeline::Clip>* current, Selection::Set<Timeline::Clip>* wanted) override;

private:
    std::map<const Timeline::Object*, Selection::Set<Timeline::Clip>*> sets_;
    // Per set, the clips selected since the last verification while their
    // timeline did not hold them; the others can only leave with a change
    // of the timeline, which shows them without a search of the selection.
    std::map<const Selection::Set<Timeline::Clip>*, std::set<const Timeline::Clip*>> outside_;
};

}  // namespace Timeline
