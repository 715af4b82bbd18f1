// A voice-over while it records: an item at the playhead that grows with
// the recording, handed to the model as a clip of the recorded file when
// the recording stops.
#include "view/Timeline/TimelineScene.h"

#include "view/Timeline/Items/FakeAudioClipItem.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <widgets/Sticky/StickyArea.h>

#include <interface/Composition/Marker.h>
#include <interface/Types/String.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtWidgets/QScrollBar>

void TimelineScene::audioChanged(const Capture::Audio* audio, const Capture::Audio* before,
                                 const Capture::Audio* after) {
    recording = audio;
    Capture::AudioView::audioChanged(audio, before, after);
    recording = nullptr;
}

void TimelineScene::captureStarted() {
    clearSelection();
    if (capture || !timeline())
        return;
    const StickyArea* mainVideo = trackInfo(TrackTypes::MainVideo).tape;
    const TrackTypes::TrackType track =
        !mainVideo || mainVideo->count() == 0 ? TrackTypes::MainAudio : TrackTypes::SecondAudio;
    StickyArea* tape = getTape(track);
    capture = new FakeAudioClipItem;
    addItem(capture);

    Timeline::ClipTiming timing;
    timing.track = track;
    timing.trackLevel = 0;
    const Composition::Marker* playhead = followedMarker();
    timing.timestamp = playhead ? playhead->position : 0;
    capture->setTiming(timing);

    StickyArea::StickyPoint point = tape->findStickyPoint(capture->scenePos(), capture);
    point.level = 0;
    tape->insertItem(point, capture, false);

    updateStaticContent();
    scrollToMarker(true);
    view->verticalScrollBar()->setValue(0);
}

void TimelineScene::audioChanged(const Capture::Audio* audio, const Capture::Audio* old) {
    if (audio->state != Capture::Audio::Recording || old->state != Capture::Audio::Recording || !capture)
        return;
    capture->setSelected(true);
    Timeline::ClipTiming timing = capture->timing();
    timing.duration = audio->duration;
    capture->setTiming(timing);
    const QString file = audio->filePath ? QFileInfo(*audio->filePath).fileName() : QString();
    capture->setText(QStringLiteral("%1 - %2")
                         .arg(QTime(0, 0, 0, 0).addMSecs(static_cast<int>(audio->duration)).toString(Qt::TextDate),
                              file));
    if (StickyArea* tape = trackInfo(timing.track).tape)
        tape->updateLayout(capture);
}

void TimelineScene::captureStopped() {
    if (capture) {
        const Timeline::ClipTiming timing = capture->timing();
        if (StickyArea* tape = trackInfo(timing.track).tape) {
            tape->removeItem(capture);
            tape->updateLayout(nullptr);
        }
        removeItem(capture);
        updateStaticContent();

        const Timeline::Object* followed = timeline();
        if (recording && recording->state != Capture::Audio::Failed && recording->filePath && followed) {
            Types::String path(*recording->filePath);
            Timeline::ClipAddRequest request(followed);
            request.path = &path;
            request.track = timing.track;
            request.trackLevel = timing.trackLevel;
            request.position = timing.timestamp;
            request.select = true;
            PubSub::publish(request);
        }
        delete capture;
        capture = nullptr;
    }
    QTimer::singleShot(0, this, &TimelineScene::focusRequested);
}
