#pragma once

#include <interface/Film/View.h>
#include <interface/Timeline/View.h>

#include <set>
#include <vector>

// The base of the film maker's stages that derive a timeline of their own
// (the slave) from the timeline of the stage before (the master). It owns
// the slave timeline and the slave clips, and keeps slave clips in step
// with their masters through the film's clip bindings (slave to master).
//
// A slave clip taken off the slave timeline is released with its binding:
// dropSlaves() erases both in an edited copy of the slave timeline, and
// releaseDropped(), called once that copy is committed, removes the clips
// (Removed goes out) and deletes them.
class FilmBaseController : public Timeline::View, public Film::View {
public:
    FilmBaseController();
    // Removes every clip still owned (Removed goes out for each); removing
    // the slave timeline is the stage's own duty.
    ~FilmBaseController() override;

    // Copies a master clip's new state into each of its owned slave clips,
    // one change of each.
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old, const Timeline::Clip* current) override;
    using Timeline::View::clipChanged;
    // A removed clip or timeline that this stage owns is deleted.
    void removed(const Timeline::Clip* clip) override;
    void removed(const Timeline::Object* timeline) override;

    // The default policy of following a master change, on an edited copy of
    // the slave: removeDangledSlaves, syncAddedClips, syncRemovedClips,
    // syncSlavesPositions.
    virtual void syncChanges(const Timeline::Object* oldMaster, const Timeline::Object* master,
                             Timeline::Object* slave);
    // Packs the main video and main audio tracks of the slave copy.
    void processChanges(const Timeline::Object* slaveTimeline, Timeline::Object* slave);
    // The slave copy takes the master's current state; it keeps its identity,
    // and its rhythm when the master has none.
    static void syncChanges(const Timeline::Clip* master, const Timeline::Clip* current, Timeline::Clip* slave);

    void removeDangledSlaves(const Timeline::Object* master, Timeline::Object* slave);
    void syncAddedClips(const Timeline::Object* oldMaster, const Timeline::Object* master, Timeline::Object* slave);
    void syncRemovedClips(const Timeline::Object* oldMaster, const Timeline::Object* master, Timeline::Object* slave);
    void syncSlavesPositions(const Timeline::Object* master, Timeline::Object* slave);

    // The observed film; null when none.
    const Film::Object* film() const;

protected:
    // The master change cycle: when `timeline` is a master bound to a slave
    // timeline of this stage, the slave follows it in one change.
    void followMaster(const Timeline::Object* timeline, const Timeline::Object* old,
                      const Timeline::Object* current);
    // A new clip as a copy of `clip`, added with this stage as owner.
    Timeline::Clip* addCopy(const Timeline::Clip* clip);
    // Takes the clips off the slave copy and, in one change of the film,
    // erases their bindings; the clips are released by releaseDropped().
    void dropSlaves(Timeline::Object* slave, const std::vector<const Timeline::Clip*>& clips);
    // Releases the clip with the dropped ones; the caller took it off the
    // slave and erased its binding.
    void releaseLater(const Timeline::Clip* clip) { dropped_.push_back(clip); }
    // Removes and deletes the dropped clips that are still owned and on no timeline.
    void releaseDropped();
    // Forgets the dropped clips without releasing them.
    void keepDropped() { dropped_.clear(); }
    // The keys of the film's clip bindings whose master is `master`.
    std::set<const Timeline::Clip*> slavesOf(const Timeline::Clip* master) const;
    // Every clip that the stage owns.
    std::vector<const Timeline::Clip*> ownedClips() const;

private:
    std::vector<const Timeline::Clip*> dropped_;
};

// Lays the clips of the track end to end from 0 in the order of their starts.
void arrangeTrack(TrackTypes::TrackType track, Timeline::Object* timeline);
