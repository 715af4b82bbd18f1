#include "MainWindow/ControlAvailabilityController.h"

#include <util/Scheduler.h>

#include <logic/IPC/Controller.h>

#include <interface/AppEvents/Messages.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Composition/View.h>
#include <interface/Media/File.h>
#include <interface/Playback/Object.h>
#include <interface/Playback/View.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Selection/Set.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <QtCore/QHash>
#include <QtCore/QOperatingSystemVersion>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace Action {

namespace {

const char* const COND_PROPERTY = "condition";
const char* const COND_ACTION = "conditionAction";
const QString COND_ACTION_HIDE = QStringLiteral("hide");

const QString COND_COMPOSITION = QStringLiteral("composition");
const QString COND_EXPORT = QStringLiteral("export");
const QString COND_SELECTION = QStringLiteral("selection");
const QString COND_REMOVE = QStringLiteral("remove");
const QString COND_VIDEOSELECTED = QStringLiteral("videoselected");
const QString COND_ONEVIDEOSELECTED = QStringLiteral("onevideoselected");
const QString COND_TRANSPOSE = QStringLiteral("transpose");
const QString COND_UNDO = QStringLiteral("undo");
const QString COND_REDO = QStringLiteral("redo");
const QString COND_COPY = QStringLiteral("copy");
const QString COND_PASTE = QStringLiteral("paste");
const QString COND_GOFORWARD = QStringLiteral("canForward");
const QString COND_GOBACKWARD = QStringLiteral("canBackward");
const QString COND_SPLIT = QStringLiteral("split");
const QString COND_EDITABLE = QStringLiteral("editable");
const QString COND_PROJECT = QStringLiteral("projectActions");
const QString COND_INSPECTOR = QStringLiteral("inspector");
const QString COND_FULLSCREEN = QStringLiteral("fullscreen");
const QString COND_FREESTANDING_PLAYER = QStringLiteral("freestandingPlayer");
const QString COND_SLIDESHOW = QStringLiteral("slideshow");
const QString COND_VOICEOVER = QStringLiteral("voiceover");
const QString COND_PROJECT_SETTINGS = QStringLiteral("projectSettings");
const QString COND_POSITIONING = QStringLiteral("positioning");
const QString COND_TIMELINE = QStringLiteral("timeline");
const QString COND_WORKSPACE = QStringLiteral("workspace");
const QString COND_VESSARO = QStringLiteral("vessaro");
const QString COND_TESSIVO = QStringLiteral("tessivo");
const QString COND_FREEZE = QStringLiteral("freeze");
const QString COND_BEATDETECTION = QStringLiteral("beatdetection");
const QString COND_ANIMATE = QStringLiteral("animate");
const QString COND_AUDIOSELECTED = QStringLiteral("audioselected");
const QString COND_TUTORIAL = QStringLiteral("tutorial");

const QStringList editingGroup = {COND_SELECTION, COND_REMOVE,        COND_VIDEOSELECTED, COND_ONEVIDEOSELECTED,
                                  COND_TRANSPOSE, COND_UNDO,          COND_REDO,          COND_COPY,
                                  COND_PASTE,     COND_SPLIT,         COND_EDITABLE,      COND_VOICEOVER,
                                  COND_SLIDESHOW, COND_INSPECTOR,     COND_FREEZE,        COND_BEATDETECTION,
                                  COND_ANIMATE,   COND_AUDIOSELECTED};
const QStringList selectionNames = {COND_SELECTION, COND_REMOVE,    COND_VIDEOSELECTED, COND_ONEVIDEOSELECTED,
                                    COND_TRANSPOSE, COND_COPY,      COND_SPLIT,         COND_INSPECTOR,
                                    COND_FREEZE,    COND_BEATDETECTION, COND_AUDIOSELECTED};
// What a running voice-over locks besides editing and the project.
const QStringList voiceOverLocked = {COND_FULLSCREEN,        COND_GOFORWARD, COND_GOBACKWARD, COND_PROJECT_SETTINGS,
                                     COND_TIMELINE,          COND_POSITIONING, COND_SLIDESHOW};

using Clips = std::set<const Timeline::Clip*>;

// The selected clips off the linked-audio track, summed up.
struct SelectionPick {
    bool hasVideo = false;
    bool hasOverlay = false;
    bool sameTrack = true;
    int audioCount = 0;
    int count = 0;
};

// A value worked out at most once per pass, when a rule first asks.
template <class T>
class Lazy {
public:
    explicit Lazy(std::function<T()> make) : make_(std::move(make)) {}
    const T& operator*() {
        if (!value_)
            value_ = make_();
        return *value_;
    }

private:
    std::function<T()> make_;
    std::optional<T> value_;
};

// The video capture application needs macOS 10.7 or later; elsewhere the
// system version sets no bound.
bool runsVideoCapture() {
    const QOperatingSystemVersion system = QOperatingSystemVersion::current();
    return system.type() != QOperatingSystemVersion::MacOS ||
           system >= QOperatingSystemVersion(QOperatingSystemVersion::MacOS, 10, 7);
}

}  // namespace

class ControlAvailabilityController::Impl : public QObject,
                                            public Timeline::View,
                                            public State::View<Timeline::Object>,
                                            public Composition::View,
                                            public Playback::View,
                                            public PubSub::Subscriber<AppEvents::TutorialStateNotification> {
public:
    using TimelineState = State::Object<Timeline::Object>;

    Impl() : PubSub::Agent("ControlAvailabilityController"), scheduler_(this, &Impl::updateControls, 0) {
        subscribe(AppEvents::globalObject());
    }

    ~Impl() override {
        if (timelineStateAdded_)
            Message::View<TimelineState>::doRemove(&timelineState_);
    }

    void setTimeline(const Timeline::Object* timeline) {
        if (!timeline || timeline_)
            return;
        timeline_ = timeline;
        timelineObserve(timeline);
        timelineState_.target = timeline;
        Message::View<TimelineState>::doAdd(&timelineState_, false);
        timelineStateAdded_ = true;
    }

    void setComposition(const Composition::Object* composition) {
        if (composition_ && compositionIsObserved(composition_))
            compositionForget(composition_);
        composition_ = composition;
        if (composition_ && !compositionIsObserved(composition_))
            compositionObserve(composition_);
        markAsDirty({COND_COMPOSITION, COND_GOBACKWARD, COND_GOFORWARD, COND_FULLSCREEN, COND_POSITIONING,
                     COND_FREESTANDING_PLAYER});
    }

    void setPlayback(const Playback::Object* playback) {
        if (playback_ && playbackIsObserved(playback_))
            playbackForget(playback_);
        playback_ = playback;
        if (playback_ && !playbackIsObserved(playback_))
            playbackObserve(playback_);
        markAsDirty({COND_GOBACKWARD, COND_GOFORWARD});
    }

    void parseControl(QObject* control) {
        const QString name = control->property(COND_PROPERTY).toString();
        if (name.isEmpty())
            return;
        controls_[name].insert(control);
        QObject::connect(control, &QObject::destroyed, this, [this](QObject* gone) { removeControl(gone); });
        markAsDirty({name});
    }

    void enable(const QStringList& names, bool enabled) {
        for (const QString& name : names)
            if (enabled)
                disabled_.remove(name);
            else
                disabled_.insert(name);
        markAsDirty(names);
    }

    void removeControl(QObject* control) {
        for (auto& set : controls_)
            set.remove(control);
    }

    void markAsDirty(const QStringList& names) {
        for (const QString& name : names)
            dirty_.insert(name);
        scheduler_.schedule();
    }

    // Writes the value into the control's "visible" or "enabled" property.
    static void setState(QObject* control, bool value) {
        const bool hides = control->property(COND_ACTION).toString() == COND_ACTION_HIDE;
        control->setProperty(hides ? "visible" : "enabled", value);
    }

    QHash<QString, QSet<QObject*>> controls_;
    QSet<QString> dirty_;
    QSet<QString> disabled_;
    bool transitionSelected = false;
    bool playerFreestanding = false;
    bool playerEmbedded = false;
    bool playerSceneUsed = false;
    bool tutorialShown = false;

private:
    // Model hooks: each marks the names it can change.
    void selectionChanged() override { markAsDirty(selectionNames); }
    void timelineChanged() override {
        markAsDirty({COND_EXPORT, COND_VOICEOVER, COND_SLIDESHOW, COND_FREEZE, COND_SPLIT});
    }
    // Every rule that asks whether a selected clip is broken.
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) override {
        if (clip->broken != old->broken)
            markAsDirty(selectionNames + QStringList{COND_ANIMATE, COND_PASTE});
    }
    void stateChanged() override { markAsDirty({COND_UNDO, COND_REDO, COND_PASTE}); }
    void stateChanged(const Playback::Object*) override { stateChanged(); }
    void markerChanged() override {
        markAsDirty({COND_GOBACKWARD, COND_GOFORWARD, COND_SPLIT, COND_VOICEOVER, COND_FREEZE});
    }
    // A range that grows or shrinks moves the ends the playhead is tested against.
    void rangeChanged() override { markAsDirty({COND_GOFORWARD, COND_GOBACKWARD, COND_VOICEOVER}); }
    void boundingRangeChanged(const Playback::Object*) override { markAsDirty({COND_GOFORWARD, COND_GOBACKWARD}); }
    void notify(const AppEvents::TutorialStateNotification& notification) override {
        tutorialShown = notification.running;
        markAsDirty({COND_TUTORIAL, COND_PROJECT, COND_PROJECT_SETTINGS});
    }

    const Composition::Marker* playhead() const {
        if (!composition_ || !composition_->marker || !Composition::View::markerIsObserved(composition_->marker))
            return nullptr;
        return composition_->marker;
    }

    // Whether the playhead can move backward (forward) in the composition's
    // range and the playback's bound range.
    bool canMove(bool forward) const {
        const Composition::Marker* marker = playhead();
        if (!marker || !composition_->range)
            return false;
        const long long at = marker->position;
        const Composition::Range* bound = playback_ && playbackIsObserved(playback_) ? playback_->boundRange : nullptr;
        if (forward)
            return at < composition_->range->to && (!bound || at < bound->to);
        return at > composition_->range->from && (!bound || at > bound->from);
    }

    const Timeline::ClipTiming* timing(const Timeline::Clip* clip) const {
        const auto found = timeline_->clips.find(clip);
        return found == timeline_->clips.end() ? nullptr : &found->second;
    }

    SelectionPick pick(const Clips& selected) const {
        SelectionPick made;
        std::optional<TrackTypes::TrackType> track;
        for (const Timeline::Clip* clip : selected) {
            const Timeline::ClipTiming* at = timing(clip);
            if (!at || at->track == TrackTypes::LinkedAudio)
                continue;
            ++made.count;
            made.audioCount += clip->type == Timeline::Clip::Audio;
            made.hasVideo = made.hasVideo || clip->type == Timeline::Clip::Video;
            made.hasOverlay = made.hasOverlay || clip->type == Timeline::Clip::Overlay;
            if (track && *track != at->track)
                made.sameTrack = false;
            track = at->track;
        }
        return made;
    }

    bool splitTest(const Clips& selected) const {
        if (!timeline_ || !timeline_->composition || !timeline_->composition->marker)
            return false;
        const long long at = timeline_->composition->marker->position;
        for (const Timeline::Clip* clip : selected) {
            const Timeline::ClipTiming* place = timing(clip);
            // A clip away from the playhead fails whatever half enters it,
            // without a look at its track: the whole project may be selected.
            if (place && place->track != TrackTypes::LinkedAudio && place->track != TrackTypes::None &&
                Timeline::Object::canSplit(*place, 0, at - place->timestamp) &&
                timeline_->canSplit(clip, at - place->timestamp))
                return true;
        }
        return false;
    }

    bool freezeTest(bool splits, const Clips& selected) const {
        if (!splits)
            return false;
        int stills = 0;
        for (const Timeline::Clip* clip : selected)
            stills += clip->type == Timeline::Clip::Video && !clip->unlimitedDuration && clip->file &&
                      clip->file->composition;
        return stills == 1;
    }

    bool mainTrackHas(bool videoOnly) const {
        if (!timeline_)
            return false;
        for (const auto& [clip, at] : timeline_->clips)
            if (at.track == TrackTypes::MainVideo && (!videoOnly || clip->type == Timeline::Clip::Video))
                return true;
        return false;
    }

    // The masters of the selected linked-audio clips lie on one of the main
    // and overlay video tracks, the same for all.
    bool linkedAudioRule(const Clips& linked) const {
        std::optional<TrackTypes::TrackType> masters;
        for (const Timeline::Clip* clip : linked) {
            const auto link = timeline_->links.find(clip);
            if (link == timeline_->links.end() || !link->second.master)
                return false;
            const Timeline::ClipTiming* master = timing(link->second.master);
            if (!master || (master->track != TrackTypes::MainVideo && master->track != TrackTypes::OverlayVideo))
                return false;
            if (masters && *masters != master->track)
                return false;
            masters = master->track;
        }
        return true;
    }

    // The first linked-audio clip linked to `clip`; null when none is.
    const Timeline::Clip* linkedAudioOf(const Timeline::Clip* clip) const {
        for (const auto& [slave, link] : timeline_->links) {
            const Timeline::ClipTiming* at = timing(slave);
            if (link.master == clip && at && at->track == TrackTypes::LinkedAudio)
                return slave;
        }
        return nullptr;
    }

    bool audioSelectionTest(const Clips& selected) const {
        if (selected.empty() || !timeline_)
            return false;
        std::map<TrackTypes::TrackType, Clips> groups;
        for (const Timeline::Clip* clip : selected)
            if (const Timeline::ClipTiming* at = timing(clip); at && at->track != TrackTypes::Titles)
                groups[at->track].insert(clip);
        const size_t n = selected.size();
        const auto size = [&groups](TrackTypes::TrackType track) {
            const auto found = groups.find(track);
            return found == groups.end() ? size_t(0) : found->second.size();
        };
        if (size(TrackTypes::SecondAudio) == n || size(TrackTypes::MainAudio) == n)
            return true;
        const Clips& linked = groups[TrackTypes::LinkedAudio];
        if (linked.size() == n)
            return linkedAudioRule(linked);
        if (linked.empty())
            return false;
        for (TrackTypes::TrackType videoTrack : {TrackTypes::MainVideo, TrackTypes::OverlayVideo}) {
            if (linked.size() + size(videoTrack) != n)
                continue;
            for (const Timeline::Clip* clip : groups[videoTrack]) {
                const Timeline::Clip* audio = linkedAudioOf(clip);
                if (audio && !linked.count(audio))
                    return false;
            }
            return linkedAudioRule(linked);
        }
        return false;
    }

    void updateControls() {
        const Selection::Set<Timeline::Clip>* selection = timeline_ ? timeline_->selection : nullptr;
        const Clips selected = selection ? selection->items : Clips();
        const bool any = !selected.empty();
        bool broken = false;
        int audioClips = 0;
        for (const Timeline::Clip* clip : selected) {
            broken = broken || clip->broken;
            audioClips += clip->type == Timeline::Clip::Audio;
        }
        const bool intact = !broken;
        const bool canUndo = timeline_ && timelineState_.canUndo;
        const bool canRedo = timeline_ && timelineState_.canRedo;
        const bool canPaste = timeline_ && timelineState_.canPaste;
        const bool forward = canMove(true);
        const bool backward = canMove(false);
        const IPC::Controller* suite = IPC::Controller::existing();

        Lazy<SelectionPick> summary([&] { return pick(selected); });
        Lazy<bool> splits([&] { return splitTest(selected); });
        Lazy<bool> freezes([&] { return freezeTest(*splits, selected); });
        Lazy<bool> mainVideo([&] { return mainTrackHas(true); });
        Lazy<bool> mainClip([&] { return *mainVideo || mainTrackHas(false); });
        Lazy<bool> audioSelected([&] { return audioSelectionTest(selected); });

        const QSet<QString> names = dirty_;
        dirty_.clear();
        std::map<QString, bool> values;
        for (const QString& name : names) {
            bool value = true;
            if (disabled_.contains(name))
                value = false;
            else if (name == COND_COMPOSITION || name == COND_POSITIONING)
                value = composition_ != nullptr;
            else if (name == COND_EXPORT)
                value = timeline_ && timeline_->composition;
            else if (name == COND_SELECTION)
                value = any && intact;
            else if (name == COND_REMOVE)
                value = any;
            else if (name == COND_VIDEOSELECTED)
                value = intact && (*summary).hasVideo;
            else if (name == COND_ONEVIDEOSELECTED)
                value = intact && (*summary).hasVideo && (*summary).count == 1;
            else if (name == COND_TRANSPOSE)
                value = intact && (*summary).hasVideo && !playerSceneUsed;
            else if (name == COND_UNDO)
                value = canUndo;
            else if (name == COND_REDO)
                value = canRedo;
            else if (name == COND_COPY)
                value = any && intact && (*summary).count > 0;
            else if (name == COND_PASTE)
                value = intact && canPaste;
            else if (name == COND_GOFORWARD)
                value = forward;
            else if (name == COND_GOBACKWARD)
                value = backward;
            else if (name == COND_SPLIT)
                value = intact && *splits;
            else if (name == COND_PROJECT || name == COND_PROJECT_SETTINGS || name == COND_TUTORIAL)
                value = !tutorialShown;
            else if (name == COND_INSPECTOR) {
                const SelectionPick& made = *summary;
                const bool oneGroup = made.count >= 1 && made.sameTrack && made.audioCount == 0 &&
                                      !(made.count >= 2 && made.hasOverlay);
                value = intact && (oneGroup || transitionSelected);
            } else if (name == COND_FULLSCREEN)
                value = composition_ && !playerFreestanding && !playerEmbedded;
            else if (name == COND_FREESTANDING_PLAYER)
                value = composition_ && !playerEmbedded;
            else if (name == COND_SLIDESHOW)
                value = *mainVideo;
            else if (name == COND_VOICEOVER)
                value = *mainClip && forward;
            else if (name == COND_VESSARO)
                value = suite && suite->canStartVX();
            else if (name == COND_TESSIVO)
                value = suite && suite->canStartTQ() && runsVideoCapture();
            else if (name == COND_FREEZE)
                value = intact && *freezes;
            else if (name == COND_BEATDETECTION)
                value = intact && audioClips == 1;
            else if (name == COND_ANIMATE)
                value = intact;
            else if (name == COND_AUDIOSELECTED)
                value = intact && *audioSelected;
            values[name] = value;
        }
        for (const auto& [name, value] : values) {
            const auto found = controls_.constFind(name);
            if (found == controls_.constEnd())
                continue;
            for (QObject* control : *found)
                setState(control, value);
        }
    }

    const Timeline::Object* timeline_ = nullptr;
    const Composition::Object* composition_ = nullptr;
    const Playback::Object* playback_ = nullptr;
    TimelineState timelineState_;
    bool timelineStateAdded_ = false;
    Korvel::Util::Scheduler<Impl> scheduler_;
};

ControlAvailabilityController::ControlAvailabilityController(QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>()) {}

ControlAvailabilityController::~ControlAvailabilityController() = default;

void ControlAvailabilityController::setTimeline(const Timeline::Object* timeline) { impl_->setTimeline(timeline); }

void ControlAvailabilityController::setComposition(const Composition::Object* composition) {
    impl_->setComposition(composition);
}

void ControlAvailabilityController::setPlayback(const Playback::Object* playback) { impl_->setPlayback(playback); }

void ControlAvailabilityController::parse(QMenuBar* bar) {
    for (QMenu* menu : bar->findChildren<QMenu*>())
        parse(menu);
}

void ControlAvailabilityController::parse(QMenu* menu) {
    impl_->parseControl(menu);
    parse(menu->actions());
}

void ControlAvailabilityController::parse(QAction* action) { impl_->parseControl(action); }

void ControlAvailabilityController::parse(const QList<QAction*>& actions) {
    for (QAction* action : actions)
        parse(action);
}

void ControlAvailabilityController::parse(QWidget* widget) {
    impl_->parseControl(widget);
    for (QObject* child : widget->children())
        if (auto* below = qobject_cast<QWidget*>(child))
            parse(below);
}

void ControlAvailabilityController::setEditingEnabled(bool enabled) { impl_->enable(editingGroup, enabled); }

void ControlAvailabilityController::enableConditions(const QStringList& names) { impl_->enable(names, true); }

void ControlAvailabilityController::disableConditions(const QStringList& names) { impl_->enable(names, false); }

void ControlAvailabilityController::setProjectActionsEnabled(bool enabled) { impl_->enable({COND_PROJECT}, enabled); }

void ControlAvailabilityController::setVoiceOverInProgress(bool inProgress) {
    setEditingEnabled(!inProgress);
    setProjectActionsEnabled(!inProgress);
    impl_->enable(voiceOverLocked, !inProgress);
}

void ControlAvailabilityController::setTransitonSelected(bool selected) {
    impl_->transitionSelected = selected;
    impl_->markAsDirty({COND_INSPECTOR});
}

void ControlAvailabilityController::setPlayerFreestanding(bool freestanding) {
    impl_->playerFreestanding = freestanding;
    impl_->markAsDirty({COND_FULLSCREEN});
}

void ControlAvailabilityController::setPlayerEmbedded(bool embedded) {
    impl_->playerEmbedded = embedded;
    impl_->markAsDirty({COND_FULLSCREEN, COND_FREESTANDING_PLAYER});
    for (const QString& name : {COND_FULLSCREEN, COND_FREESTANDING_PLAYER})
        for (QObject* control : impl_->controls_.value(name))
            control->setProperty("visible", !embedded);
}

void ControlAvailabilityController::setPlayerSceneUsed(bool used) {
    impl_->playerSceneUsed = used;
    impl_->markAsDirty({COND_TRANSPOSE});
}

bool ControlAvailabilityController::conditionEnabled(const QString& name) const {
    return !impl_->disabled_.contains(name);
}

void ControlAvailabilityController::removeControl(QObject* control) { impl_->removeControl(control); }

void ControlAvailabilityController::handleStartState() { impl_->markAsDirty({COND_VESSARO, COND_TESSIVO}); }

}  // namespace Action
