// The scene's menu actions: their table, texts and key tags, and what each
// does. Every edit goes to the model as a request; the others are signals
// of the scene. The track and envelope point actions need the context of a
// menu: from a key the track actions do nothing, the point actions get no
// item and the point (0, 0).
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"
#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Object.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

struct ActionEntry {
    TimelineScene::MenuAction key;
    const char* text;
    const char* hotkeyTag;
    const char* condition;
};

constexpr ActionEntry actionTable[] = {
    {TimelineScene::Properties, QT_TRANSLATE_NOOP("TimelineScene", "Properties"), nullptr, "inspector"},
    {TimelineScene::TogglePlaying, QT_TRANSLATE_NOOP("TimelineScene", "Play / Pause"), nullptr, "composition"},
    {TimelineScene::PlayAll, QT_TRANSLATE_NOOP("TimelineScene", "Play All"), nullptr, "composition"},
    {TimelineScene::Split, QT_TRANSLATE_NOOP("TimelineScene", "Split"), "split", "split"},
    {TimelineScene::Copy, QT_TRANSLATE_NOOP("TimelineScene", "Copy"), "copy", "copy"},
    {TimelineScene::Cut, QT_TRANSLATE_NOOP("TimelineScene", "Cut"), "cut", "copy"},
    {TimelineScene::Paste, QT_TRANSLATE_NOOP("TimelineScene", "Paste"), "paste", "paste"},
    {TimelineScene::Remove, QT_TRANSLATE_NOOP("TimelineScene", "Delete"), "delete", "remove"},
    {TimelineScene::ShowFile, QT_TRANSLATE_NOOP("TimelineScene", "Show file"), nullptr, "selection"},
    {TimelineScene::FileInfo, QT_TRANSLATE_NOOP("TimelineScene", "File information"), nullptr, "selection"},
    {TimelineScene::RemoveTransition, QT_TRANSLATE_NOOP("TimelineScene", "Delete transition"), "delete", nullptr},
    {TimelineScene::RemoveAllTransitions, QT_TRANSLATE_NOOP("TimelineScene", "Delete all transitions"), nullptr,
     nullptr},
    {TimelineScene::TransitionProperties, QT_TRANSLATE_NOOP("TimelineScene", "Transition properties"), nullptr,
     nullptr},
    {TimelineScene::EditClip, QT_TRANSLATE_NOOP("TimelineScene", "Edit"), nullptr, "selection"},
    {TimelineScene::VolumePointRemove, QT_TRANSLATE_NOOP("TimelineScene", "Remove audio point"), nullptr, nullptr},
    {TimelineScene::VolumePointsClear, QT_TRANSLATE_NOOP("TimelineScene", "Reset all audio points"), nullptr,
     nullptr},
    {TimelineScene::VolumePointAdd, QT_TRANSLATE_NOOP("TimelineScene", "Add audio point"), nullptr, nullptr},
    {TimelineScene::CropPointEdit, QT_TRANSLATE_NOOP("TimelineScene", "Edit point"), nullptr, nullptr},
    {TimelineScene::CropPointRemove, QT_TRANSLATE_NOOP("TimelineScene", "Remove point"), nullptr, nullptr},
    {TimelineScene::CropPointsClear, QT_TRANSLATE_NOOP("TimelineScene", "Remove all points"), nullptr, nullptr},
    {TimelineScene::CropPointAdd, QT_TRANSLATE_NOOP("TimelineScene", "Add point"), nullptr, nullptr},
    {TimelineScene::CropPointReset, QT_TRANSLATE_NOOP("TimelineScene", "Reset point"), nullptr, nullptr},
    {TimelineScene::MovePointEdit, QT_TRANSLATE_NOOP("TimelineScene", "Edit point"), nullptr, nullptr},
    {TimelineScene::MovePointRemove, QT_TRANSLATE_NOOP("TimelineScene", "Remove point"), nullptr, nullptr},
    {TimelineScene::MovePointsClear, QT_TRANSLATE_NOOP("TimelineScene", "Remove all points"), nullptr, nullptr},
    {TimelineScene::MovePointAdd, QT_TRANSLATE_NOOP("TimelineScene", "Add point"), "addKeyFrame", nullptr},
    {TimelineScene::MovePointReset, QT_TRANSLATE_NOOP("TimelineScene", "Reset point"), nullptr, nullptr},
    {TimelineScene::MovePointCopy, QT_TRANSLATE_NOOP("TimelineScene", "Copy Keyframe"), nullptr, nullptr},
    {TimelineScene::MovePointPaste, QT_TRANSLATE_NOOP("TimelineScene", "Paste Keyframe"), nullptr, nullptr},
    {TimelineScene::FreezeFrame, QT_TRANSLATE_NOOP("TimelineScene", "Freeze Frame"), "freeze", "freeze"},
    {TimelineScene::SelectTrack, QT_TRANSLATE_NOOP("TimelineScene", "Select all clips on this track"), nullptr,
     nullptr},
    {TimelineScene::RemoveTrack, QT_TRANSLATE_NOOP("TimelineScene", "Remove all clips from this track"), nullptr,
     nullptr},
    {TimelineScene::HideTrack, QT_TRANSLATE_NOOP("TimelineScene", "Hide track"), nullptr, nullptr},
    {TimelineScene::ShowTrack, QT_TRANSLATE_NOOP("TimelineScene", "Show track"), nullptr, nullptr},
    {TimelineScene::MuteTrack, QT_TRANSLATE_NOOP("TimelineScene", "Mute track"), nullptr, nullptr},
    {TimelineScene::UnmuteTrack, QT_TRANSLATE_NOOP("TimelineScene", "Unmute track"), nullptr, nullptr},
    {TimelineScene::MuteClips, QT_TRANSLATE_NOOP("TimelineScene", "Mute"), nullptr, "selection"},
    {TimelineScene::UnmuteClips, QT_TRANSLATE_NOOP("TimelineScene", "Unmute"), nullptr, "selection"},
    {TimelineScene::HideClips, QT_TRANSLATE_NOOP("TimelineScene", "Hide"), nullptr, "selection"},
    {TimelineScene::ShowClips, QT_TRANSLATE_NOOP("TimelineScene", "Show"), nullptr, "selection"},
    {TimelineScene::DetectBeats, QT_TRANSLATE_NOOP("TimelineScene", "Detect Audio Beats"), nullptr, "beatdetection"},
    {TimelineScene::RemoveBeats, QT_TRANSLATE_NOOP("TimelineScene", "Remove Beats"), nullptr, "beatdetection"},
};

}  // namespace

void TimelineScene::createMenuActions() {
    tools = new QMenu;
    for (const ActionEntry& entry : actionTable) {
        auto* action = new QAction(this);
        if (entry.hotkeyTag)
            action->setProperty("hotkeyTag", QString::fromLatin1(entry.hotkeyTag));
        if (entry.condition)
            action->setProperty("condition", QString::fromLatin1(entry.condition));
        actions.insert(entry.key, action);
    }
    const std::pair<MenuAction, void (TimelineScene::*)()> handlers[] = {
        {Properties, &TimelineScene::actionProperties},
        {TogglePlaying, &TimelineScene::actionTogglePlaying},
        {PlayAll, &TimelineScene::actionPlayAll},
        {Split, &TimelineScene::actionSplit},
        {Copy, &TimelineScene::actionCopy},
        {Cut, &TimelineScene::actionCut},
        {Paste, &TimelineScene::actionPaste},
        {Remove, &TimelineScene::actionRemove},
        {ShowFile, &TimelineScene::actionShowFile},
        {FileInfo, &TimelineScene::actionFileInfo},
        {RemoveTransition, &TimelineScene::actionRemove},
        {RemoveAllTransitions, &TimelineScene::actionRemoveAllTransitions},
        {TransitionProperties, &TimelineScene::actionProperties},
        {EditClip, &TimelineScene::actionEditClip},
        {FreezeFrame, &TimelineScene::actionFreezeFrame},
        {SelectTrack, &TimelineScene::actionSelectTrack},
        {RemoveTrack, &TimelineScene::actionRemoveTrack},
        {HideTrack, &TimelineScene::actionHideTrack},
        {ShowTrack, &TimelineScene::actionShowTrack},
        {MuteTrack, &TimelineScene::actionMuteTrack},
        {UnmuteTrack, &TimelineScene::actionUnmuteTrack},
        {MuteClips, &TimelineScene::actionDisableClips},
        {UnmuteClips, &TimelineScene::actionEnableClips},
        {HideClips, &TimelineScene::actionDisableClips},
        {ShowClips, &TimelineScene::actionEnableClips},
        {DetectBeats, &TimelineScene::actionDetectBeats},
        {RemoveBeats, &TimelineScene::actionRemoveBeats},
    };
    for (const auto& [key, slot] : handlers)
        connect(actions.value(key), &QAction::triggered, this, slot);
    // The point commands go to the envelope decorations with the point and
    // item of the context menu.
    const std::pair<MenuAction, std::function<void()>> pointCommands[] = {
        {VolumePointRemove, [this] { volumeDecoration->removePoint(context.item); }},
        {VolumePointsClear, [this] { volumeDecoration->clearPoints(); }},
        {VolumePointAdd, [this] { volumeDecoration->addPoint(context.point); }},
        {CropPointEdit, [this] { cropDecoration->editPoint(context.item); }},
        {CropPointRemove, [this] { cropDecoration->removePoint(context.item); }},
        {CropPointsClear, [this] { cropDecoration->clearPoints(); }},
        {CropPointAdd, [this] { cropDecoration->addPoint(context.point); }},
        {CropPointReset, [this] { cropDecoration->resetPoint(context.item); }},
        {MovePointEdit, [this] { moveDecoration->editPoint(context.item); }},
        {MovePointRemove, [this] { moveDecoration->removePoint(context.item); }},
        {MovePointsClear, [this] { moveDecoration->clearPoints(); }},
        {MovePointAdd, [this] { moveDecoration->addPoint(context.point); }},
        {MovePointReset, [this] { moveDecoration->resetPoint(context.item); }},
        {MovePointCopy, [this] { moveDecoration->copyPoint(context.item); }},
        {MovePointPaste, [this] { moveDecoration->pastePoint(context.point); }},
    };
    for (const auto& [key, command] : pointCommands)
        connect(actions.value(key), &QAction::triggered, this, command);
    retranslateMenuActions();
}

void TimelineScene::retranslateMenuActions() {
    for (const ActionEntry& entry : actionTable)
        actions.value(entry.key)->setText(QCoreApplication::translate("TimelineScene", entry.text));
    tools->setTitle(QCoreApplication::translate("TimelineScene", "Edit Item"));
}

TimelineScene::TransitionItem* TimelineScene::selectedTransition() const {
    const QList<QGraphicsItem*> selected = selectedItems();
    return selected.size() == 1 ? dynamic_cast<TransitionItem*>(selected.front()) : nullptr;
}

std::vector<const Timeline::Clip*> TimelineScene::selectedModelClips() const {
    const Timeline::Object* followed = timeline();
    if (!followed || !followed->selection)
        return {};
    return std::vector<const Timeline::Clip*>(followed->selection->items.begin(), followed->selection->items.end());
}

void TimelineScene::copy() {
    if (const Timeline::Object* followed = timeline())
        State::View<Timeline::Object>::copy(followed);
}

void TimelineScene::cut() {
    const Timeline::Object* followed = timeline();
    if (followed && !editInProgress())
        State::View<Timeline::Object>::cut(followed);
}

void TimelineScene::paste() {
    const Timeline::Object* followed = timeline();
    if (!followed || editInProgress())
        return;
    const Composition::Object* played = followed->composition;
    const long long position = played && played->marker ? played->marker->position : 0;
    State::View<Timeline::Object>::paste(followed, position);
}

void TimelineScene::remove() {
    const Timeline::Object* followed = timeline();
    if (editInProgress() || !followed)
        return;
    if (TransitionItem* transition = selectedTransition()) {
        const Timeline::Clip* holder = transition->clipHolder() ? transition->clipHolder()->clip() : nullptr;
        if (!holder)
            return;
        clipChange(holder)->transition = nullptr;
        auto chain = timelineChange(followed);
        if (std::as_const(*chain).clips.count(holder) != 0)
            chain->clips[holder].transitionHalf = 0;
        return;
    }
    const std::vector<const Timeline::Clip*> selected = selectedModelClips();
    if (selected.empty())
        return;
    auto chain = timelineChange(followed);
    for (const Timeline::Clip* clip : selected)
        chain->clips.erase(clip);
}

void TimelineScene::actionRemoveAllTransitions() {
    const Timeline::Object* followed = timeline();
    if (!followed)
        return;
    std::vector<const Timeline::Clip*> carriers;
    for (const auto& entry : followed->clips)
        if (entry.first->transition)
            carriers.push_back(entry.first);
    if (carriers.empty())
        return;
    std::sort(carriers.begin(), carriers.end());
    auto chain = timelineChange(followed);
    for (const Timeline::Clip* clip : carriers) {
        clipChange(clip)->transition = nullptr;
        chain->clips[clip].transitionHalf = 0;
    }
}

void TimelineScene::freeze() {
    if (!editInProgress())
        actionFreezeFrame();
}

void TimelineScene::actionFreezeFrame() {
    const Timeline::Object* followed = timeline();
    const Composition::Object* played = followed ? followed->composition : nullptr;
    if (!played || !played->marker)
        return;
    const Timeline::Clip* candidate = nullptr;
    int count = 0;
    for (const Timeline::Clip* clip : selectedModelClips()) {
        if (clip->type == Timeline::Clip::Video && clip->file && clip->file->composition && !clip->unlimitedDuration) {
            candidate = clip;
            ++count;
        }
    }
    if (count != 1)
        return;
    Timeline::FreezeFrameRequest request(followed);
    request.clip = candidate;
    request.position = played->marker->position;
    PubSub::publish(request);
}

void TimelineScene::enableClips(bool enable) {
    for (const Timeline::Clip* clip : selectedModelClips())
        clipChange(clip)->enabled = enable;
}

void TimelineScene::actionEnableClips() {
    enableClips(true);
}

void TimelineScene::actionDisableClips() {
    enableClips(false);
}

void TimelineScene::actionProperties() {
    if (TransitionItem* transition = selectedTransition())
        if (transition->clipHolder())
            emit transitionInspectorRequested(transition->clipHolder()->clip());
}

void TimelineScene::actionTogglePlaying() {
    emit playbackToggleRequested();
}

void TimelineScene::actionPlayAll() {
    clearSelection();
    emit playbackPlayAllRequested(true);
}

void TimelineScene::actionSplit() {
    emit splitRequested();
}

void TimelineScene::actionCopy() {
    copy();
}

void TimelineScene::actionCut() {
    cut();
}

void TimelineScene::actionPaste() {
    paste();
}

void TimelineScene::actionRemove() {
    remove();
}

void TimelineScene::actionShowFile() {
    if (context.clip && context.clip->file)
        emit showFileRequested(context.clip->file);
}

void TimelineScene::actionFileInfo() {
    if (context.clip && context.clip->file)
        emit fileInfoRequested(context.clip->file);
}

void TimelineScene::actionEditClip() {
    if (context.clip)
        emit clipEditRequested(context.clip);
}

void TimelineScene::actionSelectTrack() {
    if (context.track != TrackTypes::None)
        selectTrack(context.track);
}

void TimelineScene::actionRemoveTrack() {
    const Timeline::Object* followed = timeline();
    if (followed && context.track != TrackTypes::None)
        timelineChange(followed)->clearTrack(context.track);
}

void TimelineScene::actionHideTrack() {
    if (context.track != TrackTypes::None)
        hideTrack(context.track, true);
}

void TimelineScene::actionShowTrack() {
    if (context.track != TrackTypes::None)
        hideTrack(context.track, false);
}

void TimelineScene::actionMuteTrack() {
    if (context.track != TrackTypes::None)
        muteTrack(context.track, true);
}

void TimelineScene::actionUnmuteTrack() {
    if (context.track != TrackTypes::None)
        muteTrack(context.track, false);
}

void TimelineScene::actionDetectBeats() {
    if (context.clip && context.clip->type == Timeline::Clip::Audio)
        emit beatDetectionRequested();
}

void TimelineScene::actionRemoveBeats() {
    if (context.clip && context.clip->type == Timeline::Clip::Audio)
        clipChange(context.clip)->rhythm = nullptr;
}
