#pragma once

// The timeline widget over the program's own controllers: the timeline
// controller (which also gives each timeline its clip selection) and the
// composition controller (which gives it its composition and playhead),
// and the owner of the ruler objects.
// Every change comes from a request through the controller. The widget
// runs with the program's style sheet loaded and a zoom level set, as the
// main window sets it up.

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/RulerProvider.h"
#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Timeline/TimelineScene.h"
#include "view/Timeline/TimelineWidget.h"

#include <appshell/StyleSheets.h>
#include <logic/Composition/Controller.h>
#include <logic/Ruler/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Ruler/Object.h>
#include <interface/Ruler/View.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>

#include <functional>
#include <map>

namespace TimelineViewTests {

// Asks for timelines and their changes as any view does.
class Requester : public Timeline::View {
public:
    Requester() : PubSub::Agent("TimelineViewTests::Requester") {}
    // Changes of the followed timelines heard so far.
    int changes = 0;
    void add(Timeline::Object* timeline) { ObjectViewBase::doAdd(timeline, false); }
    void remove(const Timeline::Object* timeline) { ObjectViewBase::doRemove(timeline); }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
    void changeClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
        auto chain = clipChange(clip);
        edit(*chain);
    }

protected:
    void timelineChanged(const Timeline::Object*, const Timeline::Object*) override { ++changes; }
};

// Asks for changes of rulers as any view does.
class RulerEditor : public Ruler::View {
public:
    RulerEditor() : PubSub::Agent("TimelineViewTests::RulerEditor") {}
    void setBeats(const Ruler::Object* ruler, std::map<long long, bool> beats) {
        rulerObserve(ruler);
        Message::View<Ruler::Object>::change(ruler)->beats = std::move(beats);
        rulerForget(ruler);
    }
};

// A new clip on `timeline` (an edited copy): a video on the main video or
// overlay track, an audio clip on the audio tracks, a title on the titles
// track; with a master, linked to it at `offset`.
inline const Timeline::Clip* newClip(Timeline::Object& timeline, TrackTypes::TrackType track, long long start,
                                     long long duration, const Timeline::Clip* master = nullptr,
                                     long long offset = 0) {
    auto* clip = new Timeline::Clip;
    switch (track) {
    case TrackTypes::MainVideo:
    case TrackTypes::OverlayVideo:
        clip->type = Timeline::Clip::Video;
        break;
    case TrackTypes::Titles:
        clip->type = Timeline::Clip::Overlay;
        break;
    default:
        clip->type = Timeline::Clip::Audio;
    }
    clip->sourceDuration = std::max(duration, 60000LL);
    Timeline::ClipTiming& timing = timeline.clips[clip];
    timing.track = track;
    timing.timestamp = start;
    timing.duration = duration;
    timing.sourceDuration = clip->sourceDuration;
    if (master) {
        timeline.links[clip].master = master;
        timeline.links[clip].offset = offset;
    }
    return clip;
}

// A video on the main track with its linked audio; returns the video.
inline const Timeline::Clip* newVideoWithAudio(Timeline::Object& timeline, long long start, long long duration) {
    const Timeline::Clip* video = newClip(timeline, TrackTypes::MainVideo, start, duration);
    newClip(timeline, TrackTypes::LinkedAudio, start, duration, video);
    return video;
}

// A right press opens the context menu, which runs until closed: closes it
// once it shows.
inline void closeContextMenuOnceShown() {
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    });
}

// A turn of the wheel over the middle of the view's viewport; `sideways`
// for a horizontal wheel.
inline void turnWheel(QGraphicsView& view, int delta, Qt::KeyboardModifiers modifiers, bool sideways = false) {
    QWidget* viewport = view.viewport();
    const QPointF at(viewport->width() / 2, viewport->height() / 2);
    const QPoint angle = sideways ? QPoint(delta, 0) : QPoint(0, delta);
    QWheelEvent event(at, viewport->mapToGlobal(at.toPoint()), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

class TimelineViewTest : public testing::Test {
protected:
    TimelineViewTest() {
        Korvel::App::ApplyStyleSheet();
        widget.resize(900, 400);
        widget.show();
        widget.setScale(widget.defaultScale());
    }
    ~TimelineViewTest() override {
        widget.setTimeline(nullptr);
        qApp->setStyleSheet(QString());
    }

    // A new empty timeline, handed to the controller and followed.
    const Timeline::Object* follow() {
        auto* added = new Timeline::Object;
        requester.add(added);
        widget.setTimeline(added);
        timeline = added;
        return added;
    }
    void edit(const std::function<void(Timeline::Object&)>& change) { requester.edit(timeline, change); }
    void changeClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& change) {
        requester.changeClip(clip, change);
    }
    // Lets the controller link the timeline to its composition.
    bool waitForPlayhead() {
        return TestSupport::pumpUntil([this] { return timeline->composition && timeline->composition->marker; });
    }

    // Starts a drag of the clip's item as the user does: a press on it and
    // a move of the left button by more than the drag distance.
    void startDrag(const Timeline::Clip* clip, QPoint by = QPoint(0, 40)) {
        QGraphicsView& shown = view();
        TimelineScene::ClipItem* dragged = item(clip);
        shown.ensureVisible(dragged, 0, 0);
        const QPoint at = shown.mapFromScene(dragged->mapToScene(dragged->boundingRect().center()));
        QWidget* viewport = shown.viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        for (int step = 1; step <= 4; ++step) {
            const QPoint to = at + by * step / 4;
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
    }

    // The ruler object that the widget shares with its scene.
    const Ruler::Object* widgetRuler() {
        for (QObject* child : widget.children())
            if (auto* provider = dynamic_cast<RulerProvider*>(child))
                return provider->ruler();
        return nullptr;
    }

    TimelineScene& scene() { return *widget.timelineScene(); }
    TimelineGraphicsView& view() { return *static_cast<TimelineGraphicsView*>(scene().views().front()); }
    TimelineScene::ClipItem* item(const Timeline::Clip* clip) { return scene().clipItem(clip); }

    Composition::Controller compositions{Composition::Controller::Providers::None};
    Timeline::Controller timelines;
    Ruler::Controller rulers;
    Requester requester;
    TimelineWidget widget{nullptr};
    const Timeline::Object* timeline = nullptr;
};

}  // namespace TimelineViewTests
