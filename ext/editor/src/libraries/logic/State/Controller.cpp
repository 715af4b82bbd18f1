#include "logic/State/Controller.h"

#include "logic/State/AutoSavePath.h"
#include "logic/State/ClipCommand.h"
#include "logic/State/Clipboard.h"
#include "logic/State/ClipMemory.h"
#include "logic/State/Dump.h"
#include "logic/State/Engine.h"
#include "logic/State/LoadEngine.h"
#include "logic/State/ReorderCommand.h"
#include "logic/State/SaveError.h"
#include "logic/State/TimelineDiff.h"
#include "logic/State/TrackStateCommand.h"

#include "logic/Timeline/Cloner.h"

#include <interface/Selection/Set.h>
#include <interface/StaticPreview/Object.h>
#include <interface/State/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>
#include <util/KUndoStack.h>
#include <util/Scheduler.h>

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <glog/logging.h>

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace State {

namespace {

using StateObject = State::Object<Timeline::Object>;
using StateView = Message::View<StateObject>;
using TimelineView = Message::View<Timeline::Object>;
using ClipView = Message::View<Timeline::Clip>;
using SelectionView = Message::View<Selection::Set<Timeline::Clip>>;
// The requests the controller hears for each timeline it follows.
using Requests = PubSub::Subscriber<SaveLoad<Timeline::Object>, UndoRedo<Timeline::Object>, CopyPaste<Timeline::Object>,
                                    Transaction<Timeline::Object>>;

// Sets a flag for a scope.
class Applying {
public:
    explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
    ~Applying() { flag_ = false; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    bool& flag_;
};

// The previews clips were read back with. The timeline keeps copies of its
// own, so these are freed once it has taken the clips; a clip it did not
// take still shows the one it was read with.
class ReadPreviews {
public:
    ReadPreviews() = default;
    ReadPreviews(const ReadPreviews&) = delete;
    ReadPreviews& operator=(const ReadPreviews&) = delete;
    ~ReadPreviews() {
        for (const auto& [clip, preview] : previews_)
            if (clip->preview != preview)
                delete preview;
    }

    void keep(const Timeline::Clip* clip) {
        if (clip->preview)
            previews_.emplace(clip, clip->preview);
    }

private:
    std::map<const Timeline::Clip*, const StaticPreview::Object*> previews_;
};

// What the undo of a clip change puts back; the rest (place, file, name,
// preview, type, media track, source) stays the live clip's.
template <class C>
auto undoableParts(C& c) {
    return std::tie(c.overlay, c.enabled, c.volume, c.volumeNormalize, c.volumeEnvelope, c.cropEnvelope,
                    c.moveEnvelope, c.transition, c.effects, c.rhythm, c.stabilization);
}

// Why a project file could not be written at `path`, as the user is told:
// `reason` is the writer's own, `error` the errno of the write (0 unknown).
QString failureText(const QString& path, const std::string& reason, int error) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return Controller::tr("The folder %1 does not exist.").arg(folder.filePath());
    if (!folder.isWritable())
        return Controller::tr("The folder %1 is read-only.").arg(folder.filePath());
    if (file.isDir())
        return Controller::tr("A folder has the name of the file.");
    if (Engine::isDiskFull(error))
        return Controller::tr("The disk is full.");
    return Controller::tr("The file could not be written: %1.").arg(QString::fromStdString(reason));
}

// The title and text that tell where and why an autosave could not be
// written, and where it went instead.
std::pair<Types::String, Types::String> troubleTexts(const Engine::AutoSaveTrouble& trouble) {
    const QString reason = failureText(trouble.path, trouble.reason, trouble.error);
    const QString where =
        trouble.fallback.isEmpty()
            ? Controller::tr("Your changes are not kept safe until you save the project in a folder that can be "
                             "written.")
            : Controller::tr("It is autosaved in the program's own folder instead, on path</p><p>%1")
                  .arg(trouble.fallback.toHtmlEscaped());
    return {Types::String(Controller::tr("Can not autosave project")),
            Types::String(Controller::tr("<p>The project can not be autosaved on path</p><p>%1</p><p>%2</p><p>%3</p>")
                              .arg(trouble.path.toHtmlEscaped(), reason.toHtmlEscaped(), where))};
}

}  // namespace

struct Controller::Impl {
    struct Followed {
        std::unique_ptr<Engine> engine;
        Clipboard clipboard;
        int slot = 0;
        std::set<const StateObject*> bound;
        // What the state objects point to.
        Types::String savePath;
        Types::String autoSavePath;
    };

    explicit Impl(Controller* owner) : commitScheduler(owner, &Controller::commitScheduledCommands, 0) {}

    Followed* find(const Timeline::Object* timeline) {
        const auto found = followed.find(timeline);
        return found == followed.end() ? nullptr : &found->second;
    }

    int freeSlot() const {
        std::set<int> used;
        for (const auto& entry : followed)
            used.insert(entry.second.slot);
        int slot = 0;
        while (used.count(slot))
            ++slot;
        return slot;
    }

    AutoSavePlaces places;
    QString mostRecentProject;
    QString lastAutoSave;
    // Before the engines and clipboards, which hold clips in it.
    ClipMemory memory;
    std::map<const Timeline::Object*, Followed> followed;
    bool applying = false;
    Korvel::Util::Scheduler<Controller> commitScheduler;
};

Controller::Controller(bool autosave, const QString& extension, const QString& folder)
    : Controller(autosave, AutoSavePlaces{extension, [folder] { return folder; }, QString()}) {}

Controller::Controller(bool autosave, AutoSavePlaces places)
    : PubSub::Agent("State::Controller"), impl_(std::make_unique<Impl>(this)) {
    impl_->places = std::move(places);
    StateView::owner.adder.subscribeAll(StateView::typeName());
    if (autosave) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Controller::periodic);
        timer->start(100);
    }
}

Controller::~Controller() {
    // Unfinished loads go with their owner, applying nothing.
    for (LoadEngine* load : findChildren<LoadEngine*>(QString(), Qt::FindDirectChildrenOnly)) {
        load->abandon();
        delete load;
    }
}

void Controller::setMostRecentProject(const QString& path) {
    impl_->mostRecentProject = path;
}

void Controller::setLastAutoSave(const QString& path) {
    impl_->lastAutoSave = path;
}

KUndoStack* Controller::undoStack(const Timeline::Object* timeline) {
    Impl::Followed* followed = impl_->find(timeline);
    return followed ? &followed->engine->undoStack() : nullptr;
}

const ClipMemory& Controller::clipMemory() const {
    return impl_->memory;
}

void Controller::commitScheduledCommands() {
    for (auto& [timeline, followed] : impl_->followed) {
        if (!followed.engine->hasPending())
            continue;
        Applying applying(impl_->applying);
        followed.engine->commitPending();
        updateState(timeline);
    }
    emit commited();
}

QUndoCommand* Controller::scheduledCommand(const Timeline::Object* timeline) {
    bool created = false;
    QUndoCommand* command = impl_->find(timeline)->engine->scheduledCommand(&created);
    if (created)
        impl_->commitScheduler.schedule();
    return command;
}

void Controller::markAsDirty(const Timeline::Object* timeline) {
    if (Impl::Followed* followed = impl_->find(timeline)) {
        followed->engine->markAsDirty();
        updateState(timeline);
    }
}

void Controller::updateState(const Timeline::Object* timeline) {
    Impl::Followed* followed = impl_->find(timeline);
    if (!followed)
        return;
    const Engine& engine = *followed->engine;
    followed->savePath = Types::String(engine.savePath());
    followed->autoSavePath = Types::String(engine.autoSavePath());
    for (const StateObject* object : followed->bound) {
        StateObject wanted(*object);
        wanted.target = timeline;
        wanted.savePath = engine.savePath().isEmpty() ? nullptr : &followed->savePath;
        wanted.autoSavePath = engine.autoSavePath().isEmpty() ? nullptr : &followed->autoSavePath;
        wanted.canUndo = engine.canUndo();
        wanted.canRedo = engine.canRedo();
        wanted.canPaste = !followed->clipboard.isEmpty();
        wanted.isSaved = engine.isSaved();
        wanted.isAutoSaved = engine.isAutoSaved();
        if (wanted != *object)
            StateView::doChange(object, &wanted);
    }
}

void Controller::follow(const Timeline::Object* timeline) {
    // The slot is chosen before the entry exists, so the first timeline
    // takes slot 0.
    const int slot = impl_->freeSlot();
    Impl::Followed& followed = impl_->followed[timeline];
    followed.slot = slot;
    followed.engine = std::make_unique<Engine>(timeline, followed.slot, impl_->places);
    if (slot == 0)
        followed.engine->findAutoSave(impl_->lastAutoSave, impl_->mostRecentProject);
    else
        followed.engine->findAutoSave();
    timelineObserve(timeline);
    videoObserve(timeline);
    audioObserve(timeline);
    Requests::subscribe(timeline);
}

void Controller::addRequested(StateObject* object) {
    if (!object->target)
        return;
    if (!impl_->find(object->target))
        follow(object->target);
    Impl::Followed& followed = *impl_->find(object->target);
    followed.bound.insert(object);
    const Engine& engine = *followed.engine;
    followed.savePath = Types::String(engine.savePath());
    followed.autoSavePath = Types::String(engine.autoSavePath());
    object->savePath = engine.savePath().isEmpty() ? nullptr : &followed.savePath;
    object->autoSavePath = engine.autoSavePath().isEmpty() ? nullptr : &followed.autoSavePath;
    object->canUndo = engine.canUndo();
    object->canRedo = engine.canRedo();
    object->canPaste = !followed.clipboard.isEmpty();
    object->isSaved = engine.isSaved();
    object->isAutoSaved = engine.isAutoSaved();
    StateView::addRequested(object);
}

void Controller::changeRequested(StateObject*, StateObject*) {}

void Controller::removeRequested(StateObject* object) {
    if (Impl::Followed* followed = impl_->find(object->target))
        followed->bound.erase(object);
    StateView::removeRequested(object);
}

void Controller::notify(const SaveLoad<Timeline::Object>& request) {
    const Timeline::Object* timeline = request.object;
    Impl::Followed* followed = impl_->find(timeline);
    if (!followed)
        return;
    commitScheduledCommands();
    Engine& engine = *followed->engine;
    switch (request.operation) {
    case SaveLoad<Timeline::Object>::Save:
        if (request.path)
            save(timeline, *request.path);
        break;
    case SaveLoad<Timeline::Object>::Load:
        if (request.path)
            startLoad(timeline, *request.path);
        break;
    case SaveLoad<Timeline::Object>::Restore:
        if (!engine.autoSavePath().isEmpty()) {
            const QPointer<LoadEngine> load = startLoad(timeline, engine.autoSavePath());
            // An autosave that can't be read holds nothing to restore: the
            // question is answered, and the next autosave writes over it.
            Impl::Followed* still = impl_->find(timeline);
            if (load && load->state().isFailed && still)
                still->engine->adoptAutoSave();
        }
        break;
    case SaveLoad<Timeline::Object>::Prepare:
        prepare(timeline);
        break;
    case SaveLoad<Timeline::Object>::Ready:
        ready(timeline);
        break;
    case SaveLoad<Timeline::Object>::Flush:
        engine.flush();
        break;
    default:
        break;
    }
}

void Controller::notify(const UndoRedo<Timeline::Object>& request) {
    Impl::Followed* followed = impl_->find(request.object);
    if (!followed)
        return;
    commitScheduledCommands();
    if (request.operation == UndoRedo<Timeline::Object>::Undo)
        followed->engine->undo();
    else if (request.operation == UndoRedo<Timeline::Object>::Redo)
        followed->engine->redo();
    updateState(request.object);
}

void Controller::prepare(const Timeline::Object* timeline) {
    Engine& engine = *impl_->find(timeline)->engine;
    // The project's history ends with it: no step keeps its clips, which go
    // without being archived for undo.
    engine.flushUndoStack();
    engine.startTransaction();
    updateState(timeline);
    const Timeline::Object empty;
    // Declared before the change, which is made as it goes out of scope.
    Applying applying(impl_->applying);
    auto wanted = timelineChange(timeline);
    static_cast<Media::Video&>(*wanted) = static_cast<const Media::Video&>(empty);
    static_cast<Media::Audio&>(*wanted) = static_cast<const Media::Audio&>(empty);
    wanted->clips.clear();
    wanted->links.clear();
    wanted->hiddenTracks.clear();
    wanted->mutedTracks.clear();
}

void Controller::ready(const Timeline::Object* timeline) {
    commitScheduledCommands();
    Impl::Followed& followed = *impl_->find(timeline);
    followed.engine->commitTransaction();
    followed.engine->flushUndoStack();
    followed.engine->changeSaveState(QString(), true, true);
    followed.clipboard.clear();
    updateState(timeline);
}

LoadEngine* Controller::startLoad(const Timeline::Object* timeline, const QString& path) {
    // The load engine owns itself; a file that can't be read gives a failed
    // load state, which the views report.
    return new LoadEngine(this, timeline, path, impl_->places.extension,
                   [this](const Timeline::Object* target, const QString& file, Timeline::Object* loaded, bool adapted,
                          bool relinked) { load(target, file, loaded, adapted, relinked); });
}

void Controller::load(const Timeline::Object* target, const QString& path, Timeline::Object* loaded,
                      bool adapted, bool relinked) {
    Impl::Followed* followed = impl_->find(target);
    if (!followed)
        return;
    prepare(target);
    ready(target);
    Engine& engine = *followed->engine;
    commitScheduledCommands();
    engine.startTransaction();
    updateState(target);
    Timeline::Cloner(target).takeFrom(loaded);
    commitScheduledCommands();
    engine.commitTransaction();
    markAsDirty(target);
    if (adapted)
        return;
    const QString savePath = autoSavePath2savePath(path, impl_->places);
    if (savePath == path)
        engine.changeSaveState(path, true, true);
    else
        engine.changeSaveState(savePath, false, true);
    if (engine.autoSavePath() == path)
        engine.adoptAutoSave();
    if (relinked)
        engine.markAsDirty();
    updateState(target);
}

void Controller::notify(const CopyPaste<Timeline::Object>& request) {
    const Timeline::Object* timeline = request.object;
    Impl::Followed* followed = impl_->find(timeline);
    if (!followed)
        return;
    commitScheduledCommands();
    switch (request.operation) {
    case CopyPaste<Timeline::Object>::Copy: copy(timeline); break;
    case CopyPaste<Timeline::Object>::Cut:
        // Only what was just copied is cut, never an older content.
        if (copy(timeline))
            cut(timeline);
        break;
    case CopyPaste<Timeline::Object>::Paste: paste(timeline, request.position); break;
    default: break;
    }
    updateState(timeline);
}

bool Controller::copy(const Timeline::Object* timeline) {
    if (!timeline->selection)
        return false;
    try {
        impl_->find(timeline)->clipboard.copy(*timeline, impl_->memory);
        return true;
    } catch (const std::exception& error) {
        LOG(ERROR) << "The selected clips can not be copied: " << error.what();
        return false;
    }
}

void Controller::cut(const Timeline::Object* timeline) {
    const Clipboard& clipboard = impl_->find(timeline)->clipboard;
    if (clipboard.isEmpty())
        return;
    auto wanted = timelineChange(timeline);
    for (long long id : clipboard.ids())
        if (const Timeline::Clip* clip = impl_->memory.clipOf(id))
            wanted->clips.erase(clip);
}

void Controller::paste(const Timeline::Object* timeline, long long position) {
    const Clipboard& clipboard = impl_->find(timeline)->clipboard;
    if (clipboard.isEmpty())
        return;
    const Clipboard::Placement placed = clipboard.place(*timeline, position);
    if (!placed.moved && placed.mainEnd > 0) {
        const std::set<const Timeline::Clip*> covering = timeline->clipsAt(TrackTypes::MainVideo, placed.position);
        if (!covering.empty()) {
            const Timeline::Clip* first = *covering.begin();
            splitClips(timeline, {{first, placed.position - timeline->clips.find(first)->second.timestamp}});
        }
    }
    std::map<long long, const Timeline::Clip*> created;
    ReadPreviews readPreviews;
    try {
        auto wanted = timelineChange(timeline);
        if (placed.mainEnd > 0)
            for (auto& entry : wanted->clips)
                if (entry.second.track == TrackTypes::MainVideo && entry.second.timestamp >= placed.position)
                    entry.second.timestamp += placed.mainEnd;
        for (auto it = placed.timings.cbegin(); it != placed.timings.cend(); ++it) {
            std::unique_ptr<Timeline::Clip> clip(restoreObject<Timeline::Clip>(clipboard.clip(it.key())));
            if (!clip)
                continue;
            clip->file = impl_->memory.fileOf(it.key());
            clip->timeline = timeline;
            wanted->clips[clip.get()] = it.value();
            const Timeline::Clip* taken = clip.release();
            created[it.key()] = taken;
            readPreviews.keep(taken);
        }
        for (auto it = placed.links.cbegin(); it != placed.links.cend(); ++it) {
            const auto slave = created.find(it.key());
            const auto master = created.find(it.value().first);
            if (slave == created.end() || master == created.end())
                continue;
            Timeline::Link link;
            link.master = master->second;
            link.offset = it.value().second;
            wanted->links[slave->second] = link;
        }
    } catch (const std::exception& error) {
        LOG(ERROR) << "The clipboard's clips can not be pasted: " << error.what();
        return;
    }
    if (created.empty() || !timeline->selection)
        return;
    auto selection = SelectionView::change(timeline->selection);
    selection->items.clear();
    for (const auto& entry : created)
        selection->items.insert(entry.second);
}

void Controller::notify(const Transaction<Timeline::Object>& request) {
    Impl::Followed* followed = impl_->find(request.object);
    if (!followed)
        return;
    commitScheduledCommands();
    Engine& engine = *followed->engine;
    switch (request.operation) {
    case Transaction<Timeline::Object>::Start: engine.startTransaction(); break;
    case Transaction<Timeline::Object>::Commit: engine.commitTransaction(); break;
    case Transaction<Timeline::Object>::Rollback: engine.rollbackTransaction(); break;
    default: break;
    }
    updateState(request.object);
}

void Controller::save(const Timeline::Object* timeline, const QString& path) {
    try {
        impl_->find(timeline)->engine->save(path);
    } catch (const SaveError& error) {
        LOG(ERROR) << error.what();
        const Types::String title(tr("Can not save project file"));
        const Types::String text(
            tr("<p>Can not save project on path</p><p>%1</p><p>%2</p>")
                .arg(path.toHtmlEscaped(), failureText(path, error.reason, error.error).toHtmlEscaped()));
        fault(&title, &text);
    }
    updateState(timeline);
}

void Controller::periodic() {
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<Engine::AutoSaveTrouble> troubles;
    QString first;
    for (auto& [timeline, followed] : impl_->followed) {
        const bool before = followed.engine->isAutoSaved();
        std::optional<Engine::AutoSaveTrouble> trouble;
        const bool written = followed.engine->autosave(now, &trouble);
        if (trouble)
            troubles.push_back(std::move(*trouble));
        if (followed.slot == 0 && !before && followed.engine->isAutoSaved())
            first = followed.engine->autoSavePath();
        updateState(timeline);
        if (!written)
            break;
    }
    // Told once the engines are through: a message box runs the event loop.
    if (!first.isEmpty())
        emit autoSaved(first);
    for (const Engine::AutoSaveTrouble& trouble : troubles) {
        const auto [title, text] = troubleTexts(trouble);
        fault(&title, &text);
    }
}

void Controller::timelineChanged(const Timeline::Object* timeline, const Timeline::Object* old) {
    if (!impl_->find(timeline))
        return;
    const bool tracks = old->mutedTracks != timeline->mutedTracks || old->hiddenTracks != timeline->hiddenTracks;
    TimelineDiff diff = TimelineDiff::between(*old, *timeline, impl_->memory);
    if (!tracks && diff.isEmpty())
        return;
    // The leaving clips are gone after this call; the command names them by id.
    const std::vector<const Timeline::Clip*> leaving = std::move(diff.leaving);
    diff.leaving.clear();
    markAsDirty(timeline);
    if (!impl_->applying) {
        if (tracks)
            new TrackStateCommand(*this, timeline, old->mutedTracks, timeline->mutedTracks, old->hiddenTracks,
                                  timeline->hiddenTracks, scheduledCommand(timeline));
        if (!diff.isEmpty())
            new ReorderCommand(*this, impl_->memory, timeline, std::move(diff), scheduledCommand(timeline));
    }
    // Held by the new command or by the one being applied, the leaving
    // clips and the files no clip uses any more are kept while they still
    // exist: their owner deletes them after this notification.
    slaughterLeaving(leaving, timeline);
}

void Controller::slaughterLeaving(const std::vector<const Timeline::Clip*>& leaving,
                                  const Timeline::Object* staying) {
    std::set<const Media::File*> files;
    for (const Timeline::Clip* clip : leaving) {
        if (clip->file)
            files.insert(clip->file);
        impl_->memory.slaughterClip(clip);
    }
    if (staying && !files.empty())
        for (const auto& entry : std::as_const(staying->clips))
            files.erase(entry.first->file);
    for (const Media::File* file : files)
        impl_->memory.slaughterFile(file);
}

void Controller::timelineRemoved(const Timeline::Object* timeline) {
    const auto found = impl_->followed.find(timeline);
    if (found == impl_->followed.end())
        return;
    if (videoIsObserved(timeline))
        videoForget(timeline);
    if (audioIsObserved(timeline))
        audioForget(timeline);
    Requests::unsubscribe(timeline);
    const std::set<const StateObject*> bound = std::move(found->second.bound);
    // The history and the clipboard go first: then nothing holds the
    // timeline's clips, and their records are dropped rather than archived.
    impl_->followed.erase(found);
    std::vector<const Timeline::Clip*> clips;
    for (const auto& entry : std::as_const(timeline->clips))
        clips.push_back(entry.first);
    slaughterLeaving(clips, nullptr);
    for (const StateObject* object : bound) {
        StateObject wanted(*object);
        wanted.target = nullptr;
        wanted.savePath = nullptr;
        wanted.autoSavePath = nullptr;
        StateView::doChange(object, &wanted);
    }
}

void Controller::clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) {
    const Timeline::Object* timeline = timelineOf(clip);
    if (!timeline || !impl_->find(timeline) || undoableParts(*clip) == undoableParts(*old))
        return;
    markAsDirty(timeline);
    if (impl_->applying)
        return;
    Dump before, after;
    try {
        before = ClipCommand::partsOf(old);
        after = ClipCommand::partsOf(clip);
    } catch (const std::exception& error) {
        LOG(ERROR) << "The change of a clip can not be undone: " << error.what();
        return;
    }
    new ClipCommand(*this, impl_->memory.idOf(clip), std::move(before), std::move(after),
                    scheduledCommand(timeline));
}

void Controller::videoChanged(const Media::Video* video, const Media::Video*) {
    for (const auto& entry : impl_->followed)
        if (static_cast<const Media::Video*>(entry.first) == video)
            markAsDirty(entry.first);
}

void Controller::audioChanged(const Media::Audio* audio, const Media::Audio*) {
    for (const auto& entry : impl_->followed)
        if (static_cast<const Media::Audio*>(entry.first) == audio)
            markAsDirty(entry.first);
}

void Controller::applyTracks(const Timeline::Object* timeline, const std::set<TrackTypes::TrackType>& muted,
                             const std::set<TrackTypes::TrackType>& hidden) {
    if (impl_->applying || !impl_->find(timeline))
        return;
    Applying applying(impl_->applying);
    auto wanted = timelineChange(timeline);
    wanted->mutedTracks = muted;
    wanted->hiddenTracks = hidden;
}

void Controller::applyDiff(const Timeline::Object* timeline, const TimelineDiff& diff, bool after) {
    if (impl_->applying || !impl_->find(timeline))
        return;
    ClipMemory& memory = impl_->memory;
    std::set<const Timeline::Clip*> revived;
    ReadPreviews readPreviews;
    for (const TimingChange& change : diff.timings)
        if ((after ? change.after : change.before) && !memory.clipOf(change.clipId))
            if (const Timeline::Clip* clip = memory.raiseClip(change.clipId, timeline)) {
                revived.insert(clip);
                readPreviews.keep(clip);
            }
    Applying applying(impl_->applying);
    {
        auto wanted = timelineChange(timeline);
        for (const TimingChange& change : diff.timings) {
            const Timeline::Clip* clip = memory.clipOf(change.clipId);
            const auto& timing = after ? change.after : change.before;
            if (!clip)
                continue;
            if (timing)
                wanted->clips[clip] = *timing;
            else
                wanted->clips.erase(clip);
        }
        for (const LinkChange& change : diff.links) {
            const Timeline::Clip* clip = memory.clipOf(change.clipId);
            const auto& link = after ? change.after : change.before;
            if (!clip)
                continue;
            if (link) {
                Timeline::Link value;
                value.master = memory.clipOf(link->masterId);
                value.offset = link->offset;
                wanted->links[clip] = value;
            } else {
                wanted->links.erase(clip);
            }
        }
    }
    if (!revived.empty() && timeline->selection) {
        auto selection = SelectionView::change(timeline->selection);
        selection->items.insert(revived.begin(), revived.end());
    }
}

void Controller::applyClip(long long clipId, const Dump& state) {
    const Timeline::Clip* clip = impl_->memory.clipOf(clipId);
    if (impl_->applying || !clip)
        return;
    const std::unique_ptr<Timeline::Clip> restored(restoreObject<Timeline::Clip>(state));
    if (!restored)
        return;
    // The preview is no undoable part: the one read back goes with the copy.
    const std::unique_ptr<const StaticPreview::Object> readPreview(restored->preview);
    Applying applying(impl_->applying);
    auto wanted = ClipView::change(clip);
    undoableParts(*wanted) = undoableParts(*restored);
}

}  // namespace State
