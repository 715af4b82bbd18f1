// The right-click menu of the scene: its entries follow what lies under the
// pointer (a transition, a clip, a point or line of an envelope, a track
// header, empty space), and the actions read where it was opened while it
// runs.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"
#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"
#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Tools/LiteralText.h"

#include <widgets/Sticky/StickyArea.h>

#include <interface/Selection/Set.h>
#include <interface/Timeline/Object.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsSceneContextMenuEvent>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <initializer_list>
#include <set>

TimelineScene::ContextMenuContext::ContextMenuContext(const QPointF& point, QGraphicsItem* item)
    : point(point), item(item) {
    if (!item)
        return;
    if (auto* header = dynamic_cast<TrackHeaderItem*>(item->topLevelItem()))
        track = header->track();
    transition = dynamic_cast<TransitionItem*>(item);
    if (const ClipItem* clipItem = transition ? nullptr : clipItemOf(item)) {
        clip = clipItem->clip();
        track = clipItem->timing().track;
    }
}

void TimelineScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
    if (editInProgress())
        return;
    QGraphicsItem* item = itemAt(event->scenePos(), view->transform());
    const ContextMenuContext at(event->scenePos(), item);
    const StickyArea* tape = at.track != TrackTypes::None ? trackInfo(at.track).tape : nullptr;
    if (!(tape && tape->count() > 0) && !visibleClipsArea().contains(at.point))
        return;
    QGraphicsScene::contextMenuEvent(event);

    QGraphicsItem* chosen = at.transition;
    if (!chosen && at.clip)
        chosen = clipItems.value(at.clip);
    if (chosen && !chosen->isSelected()) {
        if (!selectedItems().isEmpty())
            clearSelection();
        chosen->setSelected(true);
    }
    QMenu menu;
    if (!fillContextMenu(&menu, at))
        return;
    context = at;
    menu.exec(event->screenPos());
    context = ContextMenuContext();
}

bool TimelineScene::fillContextMenu(QMenu* menu, const ContextMenuContext& at) {
    const auto add = [this, menu](MenuAction key) { menu->addAction(actions.value(key)); };
    // A decoration offers its commands while it shows a clip that plays.
    const auto alive = [](const auto* decoration) {
        return decoration->target() && !decoration->target()->isMuted();
    };
    const auto addSubMenu = [this, menu](const QString& title, std::initializer_list<MenuAction> keys) {
        QMenu* sub = menu->addMenu(literalText(title));
        for (MenuAction key : keys)
            sub->addAction(actions.value(key));
        return sub;
    };
    if (at.transition) {
        add(TransitionProperties);
        menu->addSeparator();
        add(TogglePlaying);
        menu->addSeparator();
        add(RemoveTransition);
        add(RemoveAllTransitions);
    } else if (const Timeline::Clip* clip = at.clip) {
        const bool audio = clip->type == Timeline::Clip::Audio;
        add(TogglePlaying);
        if (audio)
            add(clip->enabled ? MuteClips : UnmuteClips);
        else
            add(clip->enabled ? HideClips : ShowClips);
        if (clip->type == Timeline::Clip::Overlay || at.track == TrackTypes::OverlayVideo) {
            // The clip editors take one clip: a video and its own sound count once.
            std::set<const Timeline::Clip*> edited;
            const Timeline::Object* followed = timeline();
            for (const Timeline::Clip* selected : selectedModelClips()) {
                const bool sound = followed && followed->clips.count(selected) != 0 &&
                                   followed->clips.at(selected).track == TrackTypes::LinkedAudio;
                if (!sound) {
                    edited.insert(selected);
                    continue;
                }
                const auto link = followed->links.find(selected);
                edited.insert(link == followed->links.end() ? nullptr : link->second.master);
            }
            add(EditClip);
            actions.value(EditClip)->setEnabled(edited.size() == 1);
        }
        if (tools && !clip->broken)
            menu->addMenu(tools);
        menu->addSeparator();
        if (clip->cropEnvelope && !clip->broken && alive(cropDecoration))
            addSubMenu(tr("Pan & Zoom"), {CropPointAdd, CropPointsClear});
        if (clip->moveEnvelope && !clip->broken && alive(moveDecoration)) {
            QMenu* animation = addSubMenu(tr("Animation"), {MovePointAdd, MovePointsClear});
            if (moveDecoration->canPaste())
                animation->addAction(actions.value(MovePointPaste));
        }
        add(Split);
        if (audio && !clip->broken) {
            add(clip->rhythm ? RemoveBeats : DetectBeats);
            if (alive(volumeDecoration)) {
                add(VolumePointAdd);
                if (volumeDecoration->isModified())
                    add(VolumePointsClear);
            }
        }
        if (clip->type == Timeline::Clip::Video && clip->file && !clip->broken)
            add(FreezeFrame);
        menu->addSeparator();
        add(Copy);
        add(Cut);
        add(Paste);
        add(Remove);
        if (clip->file) {
            menu->addSeparator();
            add(ShowFile);
            add(FileInfo);
        }
    } else if (alive(volumeDecoration) && volumeDecoration->isPoint(at.item)) {
        add(VolumePointRemove);
        add(VolumePointsClear);
    } else if (alive(volumeDecoration) && volumeDecoration->isEnvelope(at.item)) {
        add(VolumePointAdd);
        if (volumeDecoration->isModified())
            add(VolumePointsClear);
    } else if (alive(cropDecoration) && cropDecoration->isPoint(at.item)) {
        for (MenuAction key : {CropPointEdit, CropPointReset, CropPointRemove, CropPointsClear})
            add(key);
    } else if (alive(moveDecoration) && moveDecoration->isPoint(at.item)) {
        for (MenuAction key : {MovePointEdit, MovePointReset, MovePointCopy, MovePointRemove, MovePointsClear})
            add(key);
    } else if (at.track != TrackTypes::None) {
        add(SelectTrack);
        add(RemoveTrack);
        menu->addSeparator();
        if (TrackHeaderItem* header = trackInfo(at.track).header) {
            QList<MenuAction> offered = header->availableActions().values();
            std::sort(offered.begin(), offered.end());
            for (MenuAction key : offered)
                add(key);
        }
    } else {
        add(TogglePlaying);
        add(PlayAll);
        menu->addSeparator();
        add(Paste);
    }
    return !menu->isEmpty();
}
