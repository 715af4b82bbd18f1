// The slideshow's slide strip with 500 slides, driven by mouse events
// through its view as in the wizard: one mouse move of a tile drag, one
// reorder from press to the slide list changed and the tiles sorted, and a
// burst of 500 slide list changes followed by the one deferred sort.
// Goal: a drag step and a reorder commit each under 16 ms.
// Run with QT_QPA_PLATFORM=offscreen.
#include <view/Wizards/Slideshow/SlideCollectionScene.h>
#include <view/Wizards/Slideshow/SlideCollectionView.h>
#include <view/Wizards/Slideshow/SlideCollectionWidget.h>
#include <view/Wizards/TileGrid/MoveController.h>

#include <interface/Slideshow/Object.h>
#include <interface/Slideshow/Slide.h>
#include <interface/Slideshow/View.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsItem>

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <utility>

namespace {

constexpr int kSlides = 500;

// Owns one slideshow of named slides with previews, as the slideshow
// controller does, and applies the changes that views ask for.
class Owner : public Slideshow::View {
public:
    Owner() : PubSub::Agent("SlideStripBench::Owner") {
        QImage picture(160, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        preview_ = Types::Image(picture);
        for (int i = 0; i < kSlides; ++i) {
            names_.emplace_back(QStringLiteral("slide %1.jpg").arg(i));
            auto& slide = slides_.emplace_back();
            slide.name = &names_.back();
            slide.preview = &preview_;
            Message::View<Slideshow::Slide>::doAdd(&slide, true);
            object_.slides.push_back(&slide);
        }
        Message::View<Slideshow::Object>::doAdd(&object_, true);
    }
    ~Owner() override { Message::View<Slideshow::Object>::doRemove(&object_); }
    const Slideshow::Object* object() const { return &object_; }
    void swapFirstTwo() {
        auto chain = Message::View<Slideshow::Object>::change(&object_);
        std::swap(chain->slides[0], chain->slides[1]);
    }

private:
    Types::Image preview_;
    std::deque<Types::String> names_;
    std::deque<Slideshow::Slide> slides_;
    Slideshow::Object object_;
};

struct Strip {
    Strip() {
        widget.resize(1200, 800);
        widget.show();
        widget.setSlideshow(owner.object());
        QApplication::processEvents();
    }
    QGraphicsItem* tile(int index) const { return widget.scene()->tiles().at(index); }
    QPoint centre(int index) const {
        return widget.view()->mapFromScene(tile(index)->sceneBoundingRect().center());
    }
    void send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* viewport = widget.view()->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    Owner owner;
    SlideCollectionWidget widget;
};

void BM_DragStep(benchmark::State& state) {
    Strip strip;
    const QPoint start = strip.centre(0);
    strip.send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    strip.send(QEvent::MouseMove, start + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    if (!strip.widget.scene()->moveController()->dragInProgress()) {
        state.SkipWithError("the drag did not start");
        return;
    }
    int x = 30;
    int step = 13;
    for (auto _ : state) {
        x += step;
        if (x > 1000 || x < 20)
            step = -step;
        strip.send(QEvent::MouseMove, start + QPoint(x, 40), Qt::NoButton, Qt::LeftButton);
    }
    strip.send(QEvent::MouseButtonRelease, start + QPoint(x, 40), Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

void BM_ReorderCommit(benchmark::State& state) {
    Strip strip;
    for (auto _ : state) {
        state.PauseTiming();
        const QPoint from = strip.centre(0);
        const QPoint to = strip.centre(3) + QPoint(40, 0);
        strip.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        strip.send(QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
        strip.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        state.ResumeTiming();
        strip.send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ReorderCommit)->Unit(benchmark::kMillisecond);

void BM_BurstOfSlideListChanges(benchmark::State& state) {
    Strip strip;
    for (auto _ : state) {
        for (int i = 0; i < kSlides; ++i)
            strip.owner.swapFirstTwo();
        QApplication::processEvents();
    }
    state.counters["changes"] = kSlides;
}
BENCHMARK(BM_BurstOfSlideListChanges)->Unit(benchmark::kMillisecond);

}  // namespace
