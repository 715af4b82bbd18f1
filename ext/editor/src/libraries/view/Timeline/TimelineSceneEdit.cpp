// The scene's side of an edit by a decoration (a trim, an envelope drag):
// the player stops when it starts, the playhead follows the dragged point,
// and the result goes into the model unless the edit was aborted.
#include "view/Timeline/TimelineScene.h"

void TimelineScene::onEditStarted() {
    emit editStarted();
    emit playbackStopRequested();
    updateMouseAnchors(19, {});
}

void TimelineScene::onEditProgress(qint64 ms) {
    markerUserChange(ms);
}

void TimelineScene::onEditFinished(qint64 ms, bool applyChanges) {
    if (applyChanges)
        exportToModel();
    emit editFinished();
    markerUserChange(ms);
}
