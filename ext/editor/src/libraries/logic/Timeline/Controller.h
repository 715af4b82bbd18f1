#pragma once

#include "logic/Timeline/ClipIndex.h"

#include <interface/Effect/EffectHelper.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/View.h>
#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Media {
class File;
}
namespace Types {
class String;
}

namespace Timeline {

class SourceProvider;

// The one owner of every timeline. A timeline handed over by an add request
// becomes the controller's: it applies every change, gives each clip of a
// timeline an engine that owns the clip and what the clip points to, and
// gives each timeline a clip selection set. Removing a timeline deletes it,
// its clips and its selection; the requester of the add must not delete it.
// Timelines still owned when the controller goes are removed and deleted
// the same way.
//
// A change asked for by another party passes the editing rules first (the
// rule functions below): the wanted state is corrected, never refused, and
// the corrected state is applied and published in one Changed notification.
// The controller's own edits (the overlay and transition requests) call
// the rules they need and commit directly, also in one notification.
//
// Talks only through the dispatcher; GUI thread only.
class Controller : public QObject,
                   public Timeline::View,
                   public PubSub::Subscriber<OverlayAddRequest, TransitionAddRequest, ClipAddRequest, FileAddRequest,
                                             SplitRequest, ChangeStabilizationRequest> {
public:
    class ClipEngine;
    class SelectionEngine;
    class FileEngine;
    class CpstEngine;
    class ProgressEngine;
    class StabEngine;
    class PreviewLinks;

    Controller();
    // Removes and deletes the timelines still owned, then the engines.
    ~Controller() override;

    // A title, callout or sticker clip of the handed-over preset, placed as
    // inserted; the first clip of a timeline goes to the main video track.
    void notify(const OverlayAddRequest& request) override;
    // Puts the handed-over transition on a main video clip with a half that
    // fits the clip and its neighbours, or deletes it when none of 10 ms fits.
    void notify(const TransitionAddRequest& request) override;
    // Hands a new file of the path to the media controller and records it,
    // with the asked place, in the batch of added files.
    void notify(const ClipAddRequest& request) override;
    // Hands a new file of the path to the media controller and records it
    // in the batch of added files for the request's timeline.
    void notify(const FileAddRequest& request) override;
    // Cuts the clips at their positions, their linked clips with them, in
    // one change of the timeline and one of its selection.
    void notify(const SplitRequest& request) override;
    // Opens the file of the request; once it has opened, the clip (and its
    // linked audio) is replaced by a clip on it in the same place.
    void notify(const ChangeStabilizationRequest& request) override;

    // The batch step: once every file of the batch has opened or failed,
    // builds the clips of the opened ones, places them on the timeline each
    // file was asked for (one change per timeline) and empties the batch.
    void scheduledClipAdd();
    // Links each timeline to its composition, or to none while it is empty.
    void scheduledCpstUpdate();
    // Replaces the clips waiting for the files that opened, one change per
    // timeline.
    void scheduledStabilizedClipUpdate();
    // A file of the controller opened or failed (the file engine's hooks).
    void fileOpened(const Media::File* file);
    void fileFailed(const Media::File* file);
    // Drops the whole batch: its files leave the media controller.
    void cancelFiles();
    // Rebuilds the timeline's composition on a later pass of the event loop.
    void invalidateComposition(const Timeline::Object* timeline);
    // Invalidates the compositions of the timelines whose clips got sources
    // from opened files, each once none of its files is opening any more:
    // the files of a loaded project open one by one, and its composition is
    // rebuilt once after the last of them, however that one ends (a file
    // that was opened when loaded opens again without a change of that).
    void invalidateOpenedCompositions();
    // The timeline's composition engine; null for a timeline not owned.
    CpstEngine* cpstEngineOf(const Timeline::Object* timeline) const;
    SourceProvider& sources() { return *sourceProvider; }

    // Gives each clip of `wanted` that `current` lacks its engine, bound to
    // `current`, and hands the files of those clips to the media controller.
    // A clip of another timeline is taken out of `wanted` instead: each
    // clip has one engine, on one timeline.
    void processClipsAdded(const Timeline::Object* current, Timeline::Object* wanted);
    // Lets go of each clip of `old` that `now` lacks.
    void processClipsRemoved(const Timeline::Object* old, const Timeline::Object* now);
    // Deletes the clip's engine, which removes and deletes the clip, and
    // removes the clip's file when no other clip uses it.
    void cleanup(const Timeline::Clip* clip);

    // The editing rules. Each works on `wanted`, an edited copy of a
    // timeline that the controller owns; a clip's own timeline still holds
    // the state before the change.
    //
    // The whole pass over a wanted state: drops links of clips that left,
    // and every new link that would close a cycle; then handles the changed
    // clips, the inserted clips and the removed ones, each group by track;
    // then drops hidden and muted marks of tracks left empty.
    void processClipsChanges(const Timeline::Object* current, Timeline::Object* wanted);
    // Clamps the clip's timing to its source and to 10 ms; transition
    // halves only on the main video and linked audio tracks.
    void updateTiming(Timeline::Object* wanted, const Timeline::Clip* clip);
    // Scales the offsets of the clip's slaves when its speed changed, unless
    // the change set an offset itself.
    void updateDuration(Timeline::Object* wanted, const Timeline::Object* current, const Timeline::Clip* clip);
    // A changed clip: re-lays the tracks it left and joins, then places it
    // as inserted; slaves that no longer lie on it leave the timeline.
    void handleClipMoved(Timeline::Object* wanted, const Timeline::Clip* clip);
    // A new or moved clip: on the main video track it goes before the clip
    // that starts at or after it; linked audio takes its master's timing;
    // other tracks are laid out and leveled.
    void handleClipInserted(Timeline::Object* wanted, const Timeline::Clip* clip);
    // A removed clip takes every clip linked to it along; the main video
    // track closes the gap.
    void handleClipRemoved(Timeline::Object* wanted, const Timeline::Clip* clip);
    // Clips that the pass moved along with their masters, outside `handled`
    // (the changed and inserted ones), lie anew on their tracks as a moved
    // clip does: laid out inside the main video and leveled.
    void layOutFollowers(const Timeline::Object& current, Timeline::Object* wanted,
                         const std::set<const Timeline::Clip*>& handled);
    // Lays out one track: the main video gapless from 0 with fitted
    // transition halves, each clip at the level of its start; overlay,
    // linked audio, second audio and titles inside the main video and
    // linked to it; main audio from 0 on.
    // Against an empty main video track there is nothing to fit or link to,
    // so those tracks stay as they are.
    void updateLayout(Timeline::Object* wanted, TrackTypes::TrackType track);
    // The clip's own link: none on the main tracks, kept on linked audio,
    // else the main video clip under the clip's start. A link that would
    // close a cycle is not made.
    void updateMaster(Timeline::Object* wanted, const Timeline::Clip* clip);
    // Moves the clip's slaves with it; linked audio takes its timing.
    void alignSlaves(Timeline::Object* wanted, const Timeline::Clip* clip);
    // Adds a picture-in-picture effect to a video clip that moves onto the
    // overlay video track, and removes them from one that leaves it. The
    // clip changes at once.
    void updateEffects(const Timeline::Clip* clip, const Timeline::ClipTiming& timing);

protected:
    // The owner's answers for timelines.
    void addRequested(Timeline::Object* timeline) override;
    void changeRequested(Timeline::Object* current, Timeline::Object* wanted) override;
    void removeRequested(Timeline::Object* timeline) override;
    // The owner's answers for clips: changes go to the clip's engine; a clip
    // leaves only with a change of its timeline, so removals are refused.
    void changeRequested(Timeline::Clip* current, Timeline::Clip* wanted) override;
    void removeRequested(Timeline::Clip* clip) override;
    // Rebuilds the composition when the clips or the track marks changed.
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                         const Timeline::Object* after) override;

private:
    class LayoutContext;
    // The clips and links of a state of a timeline.
    struct Snapshot {
        decltype(Timeline::Object::clips) clips;
        decltype(Timeline::Object::links) links;
    };
    // What the rules know of earlier states of a timeline: for a track, a
    // state in which it stood laid out, and one in which its levels stood
    // resolved. A layout or leveling then only looks at what differs.
    struct Baselines {
        std::map<TrackTypes::TrackType, Snapshot> laidOut;
        std::map<TrackTypes::TrackType, decltype(Timeline::Object::clips)> leveled;
    };
    // The rules' pass over a wanted state of an owned timeline.
    struct Pass {
        const Timeline::Object* current;
        Timeline::Object* wanted;
        // Of the wanted state, as of its last sync.
        ClipIndex index;
        // Those of `current` at first; the pass adds the states it lays out.
        Baselines baselines;
    };

    // Applies an edited copy of an owned timeline as the owner, without the
    // rules, and lets go of the clips it dropped.
    void commit(const Timeline::Object* timeline, Timeline::Object& wanted);
    // The joining clips that belong to no other timeline; the others are
    // taken out of `wanted`.
    std::vector<const Timeline::Clip*> withoutClipsOfOthers(std::vector<const Timeline::Clip*> joining,
                                                            Timeline::Object& wanted) const;
    // Gives the clips engines bound to `timeline`, with their timings in
    // `timings`, and hands their files to the media controller.
    void adopt(const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& clips,
               const Timeline::Object& timings);
    // A new engine for the clip, bound to `timeline`, that takes the clip
    // over; `timings` holds its timing and links.
    ClipEngine& engage(const Timeline::Object* timeline, const Timeline::Clip* clip,
                       const Timeline::Object& timings);
    // A new engine for the clip, bound to `timeline`, not given the clip
    // yet; its range is registered with the next publish of the preview
    // links.
    ClipEngine& enlist(const Timeline::Object* timeline, const Timeline::Clip* clip);
    void cleanup(const Media::File* file);
    // Whether a file that the timeline's clips use is still opening.
    bool opensFiles(const Timeline::Object* timeline) const;
    // A new file of the path handed to the media controller, first in the
    // timeline's batch of added files.
    const Media::File* addPendingFile(const Timeline::Object* timeline, const Types::String* path);
    // A clip changed from one file to another (either may be null).
    void moveFileUse(const Timeline::Clip* clip, const Media::File* from, const Media::File* to);
    // The clip's track on its own timeline; None when it is on none.
    static TrackTypes::TrackType currentTrack(const Timeline::Clip* clip);

    // Gives the main video clips at or after the clip's start later starts,
    // so that the clip sorts before them.
    void sortBehind(Timeline::Object& wanted, const Timeline::Clip* clip);
    void updateLayout(Timeline::Object& wanted, TrackTypes::TrackType track, LayoutContext& context);
    void layOutMainVideo(Timeline::Object& wanted, LayoutContext& context);
    // The clips of a track that a layout must visit: all of them, unless
    // the track stood laid out in a known state (with the main video track
    // as it is, for the tracks inside it), when only the clips whose timing
    // or link changed since, and on the overlay track those whose slaves
    // changed.
    std::vector<const Timeline::Clip*> clipsToLayOut(const Timeline::Object& wanted, TrackTypes::TrackType track,
                                                      const LayoutContext& context) const;
    // The known state in which the track of `wanted` stood laid out; null
    // outside a pass over `wanted` or when none is known.
    const Snapshot* laidOutIn(const Timeline::Object& wanted, TrackTypes::TrackType track) const;
    // Notes that the track of `wanted` stands laid out as it is now.
    void noteLaidOut(const Timeline::Object& wanted, TrackTypes::TrackType track);
    // Restacks the levels of the clip's track, unless the pass knows them
    // resolved against every change since.
    void updateLevels(Timeline::Object& wanted, const Timeline::Clip* clip);
    // Takes the clip and every clip linked to it off the timeline.
    void eraseWithSlaves(Timeline::Object& wanted, const Timeline::Clip* clip);
    void updateMaster(Timeline::Object& wanted, const Timeline::Clip* clip, LayoutContext& context);
    // `chain` holds the masters being aligned, so that a cycle ends.
    void alignSlaves(Timeline::Object& wanted, const Timeline::Clip* master, LayoutContext& context,
                     std::vector<const Timeline::Clip*>& chain);
    // Brings the index of an owned timeline up to date with its state and
    // gives it; an empty index for another timeline.
    const ClipIndex& applied(const Timeline::Object* timeline);

    // The index of each owned timeline, and what the rules know of its
    // earlier states.
    std::map<const Timeline::Object*, ClipIndex> indexes;
    std::map<const Timeline::Object*, Baselines> baselines;
    Pass* pass_ = nullptr;
    // Routes previews to the clip engines; outlives them.
    std::unique_ptr<PreviewLinks> previewLinks;
    // Owned through the controller's clip view, one engine per clip.
    std::map<const Timeline::Clip*, std::unique_ptr<ClipEngine>> clipEngines;
    // The clips with an engine that use each file.
    std::map<const Media::File*, std::set<const Timeline::Clip*>> fileUsers;
    // The timelines whose clips got sources from opened files since their
    // compositions were last invalidated.
    std::set<const Timeline::Object*> awaitingFiles;
    std::unique_ptr<FileEngine> fileEngine;
    std::unique_ptr<SelectionEngine> selectionEngine;
    Effect::EffectHelper effectHelper;
    std::unique_ptr<SourceProvider> sourceProvider;
    std::map<const Timeline::Object*, std::unique_ptr<CpstEngine>> cpstEngines;
    std::unique_ptr<ProgressEngine> progressEngine;
    std::unique_ptr<StabEngine> stabEngine;
    Korvel::Util::Scheduler<Controller> clipAddScheduler;
    Korvel::Util::Scheduler<Controller> cpstLinkScheduler;
    Korvel::Util::Scheduler<Controller> stabUpdateScheduler;

    // The batch of added files, in request order, with what was asked for them.
    std::vector<const Media::File*> pendingFiles;
    std::map<const Media::File*, long long> requestedPositions;
    std::map<const Media::File*, std::pair<TrackTypes::TrackType, int>> requestedTracks;
    std::vector<const Media::File*> filesToSelect;
};

}  // namespace Timeline
