#include "view/Collection/ContextMenuController.h"

#include "view/Collection/Retranslator.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Selection/Set.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Statistics/Messages.h>
#include <interface/Statistics/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace EditorCollection {
namespace {

struct ActionName {
    const char* text;
    const char* kind;
};

const ActionName actionNames[] = {
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add to selected video clips", "effect"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add to all video clips", "effect"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add after current clip", "transition"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add between all clips", "transition"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add after selected clips", "transition"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add to current position", "title"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add as opening credits", "title"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add as closing credits", "title"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add to current position", "import"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add to start of project", "import"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add to end of project", "import"),
    QT_TRANSLATE_NOOP3("EditorCollection::ContextMenuController", "Add after current clip", "import"),
};
constexpr int actionCount = sizeof(actionNames) / sizeof(actionNames[0]);

// Reports one item added from a context menu.
class ItemAddedReporter : public PubSub::Publisher<Statistics::CollectionItemAddedNotification> {
public:
    ItemAddedReporter() : PubSub::Agent("ContextMenuController") {}
    void send(Statistics::CollectionItemType type, const std::string& name) {
        PubSub::publish(Statistics::CollectionItemAddedNotification(type, name, Statistics::AddingMethod::ContextMenu));
    }
};

void reportAdded(Statistics::CollectionItemType type, const std::string& name) {
    ItemAddedReporter().send(type, name);
}

int actionId(const QAction* action) {
    const QVariant id = action->property("id");
    return id.isValid() ? id.toInt() : -1;
}

template <class T>
T* deepCopy(const T* item) {
    return Serialize::Cloner().clone(item);
}

void installRetranslator(QMenu* menu) {
    menu->installEventFilter(new Retranslator(menu));
}

}  // namespace

ContextMenuController::ContextMenuController(QObject* parent)
    : PubSub::Agent("ContextMenuController"), QObject(parent) {
    subscribeAll(typeid(Effect::Object).name());
    subscribeAll(typeid(Transition::Object).name());
    subscribeAll(typeid(Overlay::Preset).name());
    subscribeAll(typeid(Import::Object).name());
}

ContextMenuController::~ContextMenuController() {
    unsubscribeAll(typeid(Effect::Object).name());
    unsubscribeAll(typeid(Transition::Object).name());
    unsubscribeAll(typeid(Overlay::Preset).name());
    unsubscribeAll(typeid(Import::Object).name());
}

void ContextMenuController::setTimeline(const Timeline::Object* timeline) {
    const Timeline::Object* followed = observedTimeline();
    if (timeline == followed)
        return;
    if (followed)
        timelineForget(followed);
    if (timeline)
        timelineObserve(timeline);
}

const Timeline::Object* ContextMenuController::observedTimeline() const {
    const auto& followed = Message::View<Timeline::Object>::objects;
    return followed.empty() ? nullptr : followed.begin()->first;
}

long long ContextMenuController::markerPosition() const {
    const Timeline::Object* timeline = observedTimeline();
    if (!timeline || !timeline->composition || !timeline->composition->marker)
        return 0;
    return timeline->composition->marker->position;
}

QString ContextMenuController::actionText(int id) {
    if (id < 0 || id >= actionCount)
        return QString();
    return QCoreApplication::translate("EditorCollection::ContextMenuController", actionNames[id].text,
                                       actionNames[id].kind);
}

void ContextMenuController::useAction(QMenu* menu, int id, bool enabled) const {
    QAction* action = menu->addAction(actionText(id));
    action->setProperty("id", id);
    action->setEnabled(enabled);
}

std::set<const Timeline::Clip*> ContextMenuController::videoClips() const {
    std::set<const Timeline::Clip*> clips;
    if (const Timeline::Object* timeline = observedTimeline())
        for (const auto& [clip, timing] : timeline->clips)
            if (clip->type == Timeline::Clip::Video)
                clips.insert(clip);
    return clips;
}

std::set<const Timeline::Clip*> ContextMenuController::selectedVideoClips() const {
    std::set<const Timeline::Clip*> clips;
    const Timeline::Object* timeline = observedTimeline();
    if (timeline && timeline->selection)
        for (const Timeline::Clip* clip : timeline->selection->items)
            if (clip->type == Timeline::Clip::Video)
                clips.insert(clip);
    return clips;
}

const Timeline::Clip* ContextMenuController::currentClip() const {
    const Timeline::Object* timeline = observedTimeline();
    if (!timeline)
        return nullptr;
    const long long duration = timeline->trackDuration(timeline->trackTiming(TrackTypes::MainVideo));
    const long long t = duration <= 0 ? 0 : std::clamp(markerPosition(), 0LL, duration - 1);
    const std::set<const Timeline::Clip*> clips = timeline->clipsAt(TrackTypes::MainVideo, t);
    if (clips.empty() || (*clips.begin())->type != Timeline::Clip::Video)
        return nullptr;
    return *clips.begin();
}

std::set<const Timeline::Clip*> ContextMenuController::selectedMainTrackClips() const {
    std::set<const Timeline::Clip*> clips;
    const Timeline::Object* timeline = observedTimeline();
    if (!timeline)
        return clips;
    for (const Timeline::Clip* clip : selectedVideoClips()) {
        const auto timing = timeline->clips.find(clip);
        if (timing != timeline->clips.end() && timing->second.track == TrackTypes::MainVideo)
            clips.insert(clip);
    }
    return clips;
}

void ContextMenuController::notify(const FillContextMenu<Effect::Object>& request) {
    if (!request.menu || !request.object)
        return;
    const bool anyVideo = !videoClips().empty();
    const bool anySelected = anyVideo && !selectedVideoClips().empty();
    useAction(request.menu, 0, anyVideo && anySelected);
    useAction(request.menu, 1, anyVideo);
    const Effect::Object* effect = request.object;
    connect(request.menu, &QMenu::triggered, this, [this, effect](QAction* action) { effectTriggered(action, effect); });
    installRetranslator(request.menu);
}

void ContextMenuController::notify(const FillContextMenu<Transition::Object>& request) {
    if (!request.menu || !request.object)
        return;
    const Timeline::Object* timeline = observedTimeline();
    const Timeline::Object::TrackTiming main =
        timeline ? timeline->trackTiming(TrackTypes::MainVideo) : Timeline::Object::TrackTiming();
    if (main.empty()) {
        for (int id = 2; id <= 4; ++id)
            useAction(request.menu, id, false);
    } else {
        const bool anyVideo = std::any_of(main.begin(), main.end(), [](const auto& entry) {
            return entry.second->type == Timeline::Clip::Video;
        });
        useAction(request.menu, 2, currentClip() != nullptr);
        useAction(request.menu, 3, anyVideo);
        useAction(request.menu, 4, !selectedMainTrackClips().empty());
    }
    const Transition::Object* transition = request.object;
    connect(request.menu, &QMenu::triggered, this,
            [this, transition](QAction* action) { transitionTriggered(action, transition); });
    installRetranslator(request.menu);
}

void ContextMenuController::notify(const FillContextMenu<Overlay::Preset>& request) {
    if (!request.menu || !request.object)
        return;
    const bool ready = observedTimeline() != nullptr;
    useAction(request.menu, 5, ready);
    if (request.object->type == 1) {
        useAction(request.menu, 6, ready);
        useAction(request.menu, 7, ready);
    }
    const Overlay::Preset* preset = request.object;
    connect(request.menu, &QMenu::triggered, this, [this, preset](QAction* action) { titleTriggered(action, preset); });
    installRetranslator(request.menu);
}

void ContextMenuController::notify(const FillContextMenu<Import::Object>& request) {
    if (!request.menu || !request.object)
        return;
    const Import::Object* item = request.object;
    const bool exists = observedTimeline() && QFileInfo::exists(QString::fromStdString(item->location));
    std::vector<int> ids;
    switch (item->kind) {
    case 0:
        ids = {8};
        break;
    case 1:
        ids = {8, 9};
        break;
    case 2:
    case 3:
        ids = {8, 9, 10, 11};
        break;
    default:
        break;
    }
    for (int id : ids)
        useAction(request.menu, id, exists);
    TrackTypes::TrackType track = TrackTypes::None;
    if (item->kind == 2 || item->kind == 3) {
        const Timeline::Object* timeline = observedTimeline();
        const bool mainHasClips = timeline && !timeline->trackTiming(TrackTypes::MainVideo).empty();
        track = mainHasClips ? TrackTypes::OverlayVideo : TrackTypes::MainVideo;
    }
    connect(request.menu, &QMenu::triggered, this,
            [this, track, item](QAction* action) { importTriggered(action, track, item); });
    installRetranslator(request.menu);
}

void ContextMenuController::effectTriggered(QAction* action, const Effect::Object* effect) {
    reportAdded(Statistics::CollectionItemType::Effect, effect->tag);
    std::set<const Timeline::Clip*> clips;
    switch (actionId(action)) {
    case 0:
        clips = selectedVideoClips();
        break;
    case 1:
        clips = videoClips();
        break;
    default:
        return;
    }
    for (const Timeline::Clip* clip : clips)
        clipChange(clip)->effects.push_back(deepCopy(effect));
    emit itemAdded();
}

void ContextMenuController::addTransition(const Timeline::Clip* clip, const Transition::Object* transition) {
    Timeline::TransitionAddRequest request(observedTimeline());
    request.clip = clip;
    request.transition = deepCopy(transition);
    request.halfDuration = Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION;
    PubSub::publish(request);
}

void ContextMenuController::transitionTriggered(QAction* action, const Transition::Object* transition) {
    reportAdded(Statistics::CollectionItemType::Transition, transition->tag);
    const Timeline::Object* timeline = observedTimeline();
    if (!timeline)
        return;
    switch (actionId(action)) {
    case 2: {
        const Timeline::Clip* clip = currentClip();
        if (!clip)
            return;
        addTransition(clip, transition);
        break;
    }
    case 3:
        for (const auto& [start, clip] : timeline->trackTiming(TrackTypes::MainVideo))
            addTransition(clip, transition);
        break;
    case 4: {
        const std::set<const Timeline::Clip*> selected = selectedMainTrackClips();
        for (const auto& [start, clip] : timeline->trackTiming(TrackTypes::MainVideo))
            if (selected.count(clip))
                addTransition(clip, transition);
        break;
    }
    default:
        return;
    }
    emit itemAdded();
}

void ContextMenuController::titleTriggered(QAction* action, const Overlay::Preset* preset) {
    const Timeline::Object* timeline = observedTimeline();
    if (!timeline)
        return;
    const int id = actionId(action);
    if (id == 5) {
        addOverlayClip(timeline, deepCopy(preset));
        emit itemAdded();
    } else if (id == 6 || id == 7) {
        Timeline::OverlayAddRequest request(timeline);
        request.preset = deepCopy(preset);
        request.position = id == 6 ? 0 : timeline->trackDuration(timeline->trackTiming(TrackTypes::MainVideo));
        request.track = TrackTypes::MainVideo;
        PubSub::publish(request);
        emit itemAdded();
    }
    if (timeline->selection && !timeline->selection->items.empty())
        emit editRequested(*timeline->selection->items.begin());
    if (preset->type >= 1 && preset->type <= 3)
        reportAdded(static_cast<Statistics::CollectionItemType>(preset->type), preset->tag);
}

void ContextMenuController::importTriggered(QAction* action, TrackTypes::TrackType track, const Import::Object* item) {
    const int id = actionId(action);
    const Timeline::Object* timeline = observedTimeline();
    if (id < 8 || id > 11 || !timeline)
        return;
    reportAdded(static_cast<Statistics::CollectionItemType>(item->kind + 5), item->tag);
    const Types::String path(QString::fromStdString(item->location));
    Timeline::FileAddRequest request(timeline);
    request.path = &path;
    request.position = id == 8 || id == 11 ? markerPosition() : id == 9 ? 0 : -1;
    request.track = id == 8 ? track : TrackTypes::None;
    PubSub::publish(request);
    emit itemAdded();
}

}  // namespace EditorCollection
