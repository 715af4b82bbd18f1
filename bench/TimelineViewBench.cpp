// The timeline view following its timeline, on timelines of 100 to 10,000
// clips (four in ten on the main video track, as many linked audio clips,
// one in ten a title on a main clip, one in ten music), with the program's
// style sheet loaded and the widget shown offscreen:
// - one clip's change: a title moved by 100 ms, and the last main clip
//   trimmed by 100 ms with its linked audio, timed from the controller's
//   notification reaching the first follower to its end at the last one,
//   the timeline view in between: the items placed;
// - a change of the zoom level, from the request to the view laid out;
// - one redraw of the visible area, every clip with its static preview (a
//   thumbnail of the size the media chain makes, 110 by 62, for videos; a
//   waveform of one byte per 10 ms of source for sounds), in the middle of
//   the timeline at the default zoom;
// - one mouse move of a clip drag, from the viewport's event to its end:
//   a main clip, with its placeholder and its title following, and a
//   title, snapped to the edges of the main clips;
// - one repaint of the ruler over the middle of a timeline of one or ten
//   hours, at every zoom level;
// - one mouse move of a drag of an inner key of a volume envelope of 1,000
//   keys, from the viewport's event to its end;
// - one move of a file dragged from outside over the main track, from the
//   viewport's event to its end: the drop line snapped to the nearest clip
//   edge and the playhead following it;
// - one mouse move of a trim of a main clip's end.
#include "TimelineBench.h"

#include <SettingsSandbox.h>

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"
#include "view/Timeline/TimelineRuler.h"
#include "view/Timeline/TimelineScene.h"
#include "view/Timeline/TimelineWidget.h"

#include <appshell/StyleSheets.h>
#include <logic/Composition/Controller.h>
#include <logic/Ruler/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Composition/Object.h>
#include <interface/Message/Types/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/StaticPreview/ImageObject.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Timeline/View.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QScrollBar>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class Editor : public Timeline::View {
public:
    Editor() : PubSub::Agent("Editor") {}
    void add(Timeline::Object* timeline) { ObjectViewBase::doAdd(timeline, false); }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
};

// Notes when a timeline's change notification reaches it; subscribed before
// the view, it is reached first, and after the view, last.
class Stamp : public PubSub::Subscriber<Message::Types::Changed<Timeline::Object>> {
public:
    explicit Stamp(const Timeline::Object* timeline) : PubSub::Agent("Stamp") { subscribe(timeline); }
    void notify(const Message::Types::Changed<Timeline::Object>&) override { at = Clock::now(); }
    Clock::time_point at;
};

using Bench::newClip;

// Static previews as the media chain makes them; the clips' owners copy
// what the clips point to.
struct Previews {
    Previews() {
        QImage picture(110, 62, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(40, 90, 160));
        painter.fillRect(QRect(20, 10, 60, 40), QColor(220, 180, 60));
        painter.end();
        thumbnail.image = new Types::Image(picture);
        QByteArray samples(6000, '\0');
        for (int i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<char>((i * 37) % 256);
        waveform.waveform = new Types::Blob(samples);
    }
    StaticPreview::ImageObject thumbnail;
    StaticPreview::WaveformObject waveform;
};

// The program's controllers and a shown timeline widget following a
// project of `count` clips.
struct Fixture {
    explicit Fixture(long long count, const Previews* previews = nullptr)
        : project(Bench::makeMixedProject(count, 200, previews ? &previews->thumbnail : nullptr,
                                          previews ? &previews->waveform : nullptr)) {
        Korvel::App::ApplyStyleSheet();
        editor.add(project.timeline);
        first = std::make_unique<Stamp>(project.timeline);
        widget.resize(1200, 500);
        widget.show();
        widget.setScale(widget.defaultScale());
        widget.setTimeline(project.timeline);
        last = std::make_unique<Stamp>(project.timeline);
        QCoreApplication::processEvents();
    }
    ~Fixture() { widget.setTimeline(nullptr); }

    Composition::Controller compositions{Composition::Controller::Providers::None};
    Timeline::Controller timelines;
    Ruler::Controller rulers;
    Editor editor;
    Bench::MixedProject project;
    std::unique_ptr<Stamp> first;
    TimelineWidget widget{nullptr};
    std::unique_ptr<Stamp> last;
};

void runChange(benchmark::State& state, const std::function<void(Fixture&, Timeline::Object&, bool)>& change) {
    Fixture fixture(state.range(0));
    bool odd = false;
    for (auto _ : state) {
        fixture.editor.edit(fixture.project.timeline,
                            [&](Timeline::Object& w) { change(fixture, w, odd); });
        state.SetIterationTime(std::chrono::duration<double>(fixture.last->at - fixture.first->at).count());
        odd = !odd;
    }
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
    state.counters["items"] = fixture.widget.timelineScene()->clipItemCount();
}

void BM_MoveTitle(benchmark::State& state) {
    runChange(state, [](Fixture& fixture, Timeline::Object& w, bool odd) {
        const Timeline::Clip* title = fixture.project.titles[fixture.project.titles.size() / 2];
        const long long step = odd ? -100 : 100;
        w.clips.at(title).timestamp += step;
        w.links.at(title).offset += step;
    });
}
BENCHMARK(BM_MoveTitle)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TrimLastMainClip(benchmark::State& state) {
    runChange(state, [](Fixture& fixture, Timeline::Object& w, bool odd) {
        const long long step = odd ? 100 : -100;
        w.clips.at(fixture.project.main.back()).duration += step;
        w.clips.at(fixture.project.audio.back()).duration += step;
    });
}
BENCHMARK(BM_TrimLastMainClip)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Zoom(benchmark::State& state) {
    Fixture fixture(state.range(0));
    bool odd = false;
    for (auto _ : state) {
        fixture.widget.setScale(odd ? 17 : 18);
        odd = !odd;
    }
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
}
BENCHMARK(BM_Zoom)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RedrawVisibleArea(benchmark::State& state) {
    const Previews previews;
    Fixture fixture(state.range(0), &previews);
    TimelineScene* scene = fixture.widget.timelineScene();
    QGraphicsView* view = scene->views().front();
    const Timeline::Clip* middle = fixture.project.main[fixture.project.main.size() / 2];
    view->centerOn(fixture.project.timeline->clips.at(middle).timestamp, 0);
    QCoreApplication::processEvents();
    for (auto _ : state)
        view->viewport()->repaint();
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
    state.counters["shown"] = static_cast<double>(
        scene->items(view->mapToScene(view->viewport()->rect())).size());
}
BENCHMARK(BM_RedrawVisibleArea)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The user presses on the clip's item and drags it past the drag distance;
// each iteration is one move of the pointer, to and fro by 100 ms.
void runDrag(benchmark::State& state, const Timeline::Clip* (*pick)(const Bench::MixedProject&)) {
    Fixture fixture(state.range(0));
    TimelineScene* scene = fixture.widget.timelineScene();
    QGraphicsView* view = scene->views().front();
    QWidget* viewport = view->viewport();
    TimelineScene::ClipItem* item = scene->clipItem(pick(fixture.project));
    // Clips that an edit adds come selected: the user drags the one clip.
    scene->clearSelection();
    view->centerOn(item);
    QCoreApplication::processEvents();
    const QPointF start = item->sceneBoundingRect().center();
    const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint local = view->mapFromScene(at);
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, start + QPointF(step * 300, 0), Qt::NoButton, Qt::LeftButton);
    if (!scene->editInProgress())
        state.SkipWithError("the drag did not start");
    bool odd = false;
    for (auto _ : state) {
        send(QEvent::MouseMove, start + QPointF(odd ? 1200 : 1300, 0), Qt::NoButton, Qt::LeftButton);
        odd = !odd;
    }
    send(QEvent::MouseButtonRelease, start + QPointF(1200, 0), Qt::LeftButton, Qt::NoButton);
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
}

void BM_DragMainClip(benchmark::State& state) {
    runDrag(state, [](const Bench::MixedProject& project) { return project.main[project.main.size() / 2]; });
}
BENCHMARK(BM_DragMainClip)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DragTitle(benchmark::State& state) {
    runDrag(state, [](const Bench::MixedProject& project) { return project.titles[project.titles.size() / 2]; });
}
BENCHMARK(BM_DragTitle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One main clip of `hours`, the ruler at zoom level `level`, scrolled to the
// middle of the timeline; each iteration repaints the ruler.
void BM_RulerRepaint(benchmark::State& state) {
    Fixture fixture(0);
    const int level = static_cast<int>(state.range(0));
    const long long length = state.range(1) * 3600000;
    fixture.editor.edit(fixture.project.timeline, [&](Timeline::Object& w) {
        Timeline::Clip* clip = newClip(Timeline::Clip::Video, w, TrackTypes::MainVideo, 0, length);
        clip->sourceDuration = length;
        w.clips.at(clip).sourceDuration = length;
    });
    fixture.widget.setScale(level);
    QCoreApplication::processEvents();
    QScrollBar* bar = fixture.widget.timelineScene()->views().front()->horizontalScrollBar();
    bar->setValue((bar->minimum() + bar->maximum()) / 2);
    auto* ruler = fixture.widget.findChild<TimelineRuler*>(QStringLiteral("ruler"));
    QCoreApplication::processEvents();
    for (auto _ : state)
        ruler->repaint();
    state.counters["level"] = level;
    state.counters["hours"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_RulerRepaint)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 27, 1), {1, 10}})
    ->Unit(benchmark::kMicrosecond);

// An audio clip of 100 s with a volume envelope of 1,000 keys, edited; the
// user presses on an inner key's handle and moves it up and down.
void BM_VolumeEnvelopeDragStep(benchmark::State& state) {
    Fixture fixture(0);
    const long long length = 100000;
    fixture.editor.edit(fixture.project.timeline, [&](Timeline::Object& w) {
        Timeline::Clip* clip = newClip(Timeline::Clip::Audio, w, TrackTypes::MainAudio, 0, length);
        clip->sourceDuration = length;
        w.clips.at(clip).sourceDuration = length;
        auto* envelope = new Envelope::Volume;
        for (int i = 0; i < 1000; ++i) {
            Envelope::Volume::Key key;
            key.step = i / 999.0;
            key.value = 0.5;
            envelope->addKeyValue(key);
        }
        clip->volumeEnvelope = envelope;
    });
    fixture.widget.setScale(24);
    QCoreApplication::processEvents();
    TimelineScene* scene = fixture.widget.timelineScene();
    QGraphicsView* view = scene->views().front();
    QWidget* viewport = view->viewport();
    const QGraphicsItem* handle = scene->volumeEnvelopeDecoration()->handles().at(500).data();
    view->centerOn(handle);
    QCoreApplication::processEvents();
    const QPointF start = handle->scenePos();
    const auto send = [&](QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    const QPoint at = view->mapFromScene(start);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(0, -2), Qt::NoButton, Qt::LeftButton);
    if (!scene->editInProgress())
        state.SkipWithError("the drag did not start");
    bool odd = false;
    for (auto _ : state) {
        send(QEvent::MouseMove, at + QPoint(0, odd ? -4 : -8), Qt::NoButton, Qt::LeftButton);
        odd = !odd;
    }
    send(QEvent::MouseButtonRelease, at + QPoint(0, -4), Qt::LeftButton, Qt::NoButton);
    state.counters["keys"] = 1000;
}
BENCHMARK(BM_VolumeEnvelopeDragStep)->Unit(benchmark::kMicrosecond);

// Waits for the timeline's playhead, which the drop line moves.
bool waitForPlayhead(const Timeline::Object* timeline) {
    for (int turn = 0; turn < 1000 && !(timeline->composition && timeline->composition->marker); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return timeline->composition && timeline->composition->marker;
}

void BM_DropMove(benchmark::State& state) {
    // The project file types that a drop leaves to the application.
    const SettingsSandbox sandbox;
    Fixture fixture(state.range(0));
    if (!waitForPlayhead(fixture.project.timeline))
        state.SkipWithError("no playhead");
    QTemporaryDir folder;
    QFile file(folder.filePath("clip.mp4"));
    if (!file.open(QIODevice::WriteOnly))
        state.SkipWithError("no file to drag");
    file.close();
    fixture.widget.setSupportedFileExtensions({"*.mp4"}, {});
    TimelineScene* scene = fixture.widget.timelineScene();
    QGraphicsView* view = scene->views().front();
    QWidget* viewport = view->viewport();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file.fileName())});
    const Timeline::Clip* middle = fixture.project.main[fixture.project.main.size() / 2];
    const QPointF start = scene->clipItem(middle)->sceneBoundingRect().center();
    view->centerOn(start);
    QCoreApplication::processEvents();
    QDragEnterEvent enter(view->mapFromScene(start), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted())
        state.SkipWithError("the drag was refused");
    bool odd = false;
    for (auto _ : state) {
        QDragMoveEvent move(view->mapFromScene(start + QPointF(odd ? 1200 : 1300, 0)), Qt::CopyAction, &data,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        odd = !odd;
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
}
BENCHMARK(BM_DropMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TrimMove(benchmark::State& state) {
    Fixture fixture(state.range(0));
    TimelineScene* scene = fixture.widget.timelineScene();
    QGraphicsView* view = scene->views().front();
    QWidget* viewport = view->viewport();
    TimelineScene::ClipItem* item = scene->clipItem(fixture.project.main[fixture.project.main.size() / 2]);
    scene->clearSelection();
    item->setSelected(true);
    QCoreApplication::processEvents();
    QGraphicsPixmapItem* handle = scene->resizeDecoration()->rightHandle();
    view->centerOn(item);
    QCoreApplication::processEvents();
    const QPoint at = view->mapFromScene(handle->scenePos()) +
                      QPoint(handle->pixmap().width() / 2, handle->pixmap().height() / 2);
    const auto send = [&](QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    if (!scene->resizeDecoration()->resizeInProgress())
        state.SkipWithError("the trim did not start");
    bool odd = false;
    for (auto _ : state) {
        send(QEvent::MouseMove, at - QPoint(odd ? 20 : 30, 0), Qt::NoButton, Qt::LeftButton);
        odd = !odd;
    }
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    state.counters["clips"] = static_cast<double>(fixture.project.timeline->clips.size());
}
BENCHMARK(BM_TrimMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
