#pragma once

#include <interface/PubSub/Subscriber.h>
#include <interface/Ruler/Messages.h>
#include <interface/Ruler/View.h>
#include <interface/Timeline/View.h>
#include <util/Scheduler.h>

#include <map>
#include <memory>
#include <set>

namespace Ruler {

// The owner of every ruler: turns the rhythms of the clips of the rulers'
// timelines into one map of beat marks at timeline times, flags the beats
// of selected clips and leaves out those of the clips being dragged. The
// marks are recomputed once on the next event-loop turn after any number of
// changes. GUI thread only; it never creates or removes rulers.
class Controller : public Timeline::View, public Ruler::View, public PubSub::Subscriber<ExcludeClipsBeats> {
public:
    class Engine;

    Controller();
    ~Controller() override;

    // The clips to leave out from now on; an empty set leaves out none.
    void notify(const ExcludeClipsBeats& message) override;
    // Gives every ruler the beats of all engines.
    void updateBeats();

protected:
    // A ruler moved to another timeline: the controller follows that one.
    void rulerChanged(const Ruler::Object* current, const Ruler::Object* old) override;
    // Engines for the clips with a rhythm that joined, none for those that left.
    void timelineChanged(const Timeline::Object* current, const Timeline::Object* old) override;
    using Timeline::View::timelineChanged;
    void timelineRemoved(const Timeline::Object* timeline) override;
    void clipChanged(const Timeline::Clip* current, const Timeline::Clip* old) override;
    void selectionChanged() override;

private:
    void addEngine(const Timeline::Object* timeline, const Timeline::Clip* clip);

    std::map<const Timeline::Clip*, std::shared_ptr<Engine>> engines;
    std::set<const Timeline::Clip*> excludedClips;
    Korvel::Util::Scheduler<Controller> updateScheduler{this, &Controller::updateBeats, 0};
};

}  // namespace Ruler
