// The scene's part in the envelope edits: the volume, crop and move
// decorations that it keeps for its whole life and puts on the edited
// clip, and the edit slots through which they move the playhead.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"

void TimelineScene::createEnvelopeDecorations() {
    volumeDecoration = new VolumeEnvelopeDecoration;
    cropDecoration = new TransformationEnvelopeDecoration(TransformationEnvelopeDecoration::CropEnvelope);
    moveDecoration = new TransformationEnvelopeDecoration(TransformationEnvelopeDecoration::MoveEnvelope);
    addItem(volumeDecoration);
    addItem(cropDecoration);
    addItem(moveDecoration);
}

void TimelineScene::deleteEnvelopeDecorations() {
    // Their handles and lines go with them, before the scene deletes items.
    delete volumeDecoration;
    delete cropDecoration;
    delete moveDecoration;
    volumeDecoration = nullptr;
    cropDecoration = nullptr;
    moveDecoration = nullptr;
    deleteDefferedItems(this);
}

bool TimelineScene::envelopeEditInProgress() const {
    return volumeDecoration->editInProgress() || cropDecoration->editInProgress() ||
           moveDecoration->editInProgress();
}

std::vector<const TimelineScene::ClipItem*> TimelineScene::editedEnvelopeTargets() const {
    std::vector<const ClipItem*> targets;
    if (volumeDecoration->editInProgress())
        targets.push_back(volumeDecoration->target());
    if (cropDecoration->editInProgress())
        targets.push_back(cropDecoration->target());
    if (moveDecoration->editInProgress())
        targets.push_back(moveDecoration->target());
    return targets;
}

void TimelineScene::abortEnvelopeEdits() {
    volumeDecoration->abortEdit();
    cropDecoration->abortEdit();
    moveDecoration->abortEdit();
}

void TimelineScene::forgetEnvelopeTarget(const ClipItem* item) {
    if (volumeDecoration->target() == item)
        volumeDecoration->enableEnvelope(nullptr);
    if (cropDecoration->target() == item)
        cropDecoration->enableEnvelope(nullptr);
    if (moveDecoration->target() == item)
        moveDecoration->enableEnvelope(nullptr);
}

void TimelineScene::updateEnvelopes(const ClipItem* item) {
    if (volumeDecoration->target() == item)
        volumeDecoration->updateDecoration();
    if (cropDecoration->target() == item)
        cropDecoration->updateDecoration();
    if (moveDecoration->target() == item)
        moveDecoration->updateDecoration();
}

void TimelineScene::updateDecorations() {
    resizer->updateDecoration();
    volumeDecoration->updateDecoration();
    cropDecoration->updateDecoration();
    moveDecoration->updateDecoration();
}

void TimelineScene::enableEnvelopes(ClipItem* item, ClipItem* partner) {
    const Timeline::Clip::ClipType type = item && item->clip() ? item->clip()->type : Timeline::Clip::NoType;
    volumeDecoration->enableEnvelope(type == Timeline::Clip::Audio ? item : partner);
    cropDecoration->enableEnvelope(type == Timeline::Clip::Video ? item : nullptr);
    moveDecoration->enableEnvelope(type == Timeline::Clip::Video || type == Timeline::Clip::Overlay ? item
                                                                                                    : nullptr);
}

void TimelineScene::addKeyFrame() {
    moveDecoration->addPoint(marker->scenePos());
}
