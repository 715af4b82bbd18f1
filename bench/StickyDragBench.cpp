// One mouse move of a drag across a line of many items: the controller finds
// the target, moves the placeholder and the line lays itself out again.
// Driven by mouse events through a view, as in the editor.
// Run with QT_QPA_PLATFORM=offscreen.
#include <widgets/Sticky/StickyMagneticLine.h>
#include <widgets/Sticky/StickyMoveController.h>
#include <widgets/Sticky/StickyMultiLine.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qreal kItemWidth = 10;

template <class Line>
void BM_DragAcrossLine(benchmark::State& state) {
    int const count = static_cast<int>(state.range(0));
    QGraphicsScene scene;
    scene.setSceneRect(0, -100, count * kItemWidth + 200, 400);
    QGraphicsView view(&scene);
    view.resize(1200, 500);
    Line line(nullptr);
    auto* controller = new StickyMoveController(nullptr);
    scene.addItem(controller);
    controller->connectStickyArea(&line);
    for (int i = 0; i < count; ++i) {
        auto* item = new QGraphicsRectItem(0, 0, kItemWidth, 20);
        item->setPen(Qt::NoPen);
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        item->setPos(i * kItemWidth, 0);
        scene.addItem(item);
        line.insertItem(line.findStickyPoint(item->pos(), item), item, false);
        controller->connectItem(item);
    }
    line.storeKeyState();
    line.updateLayout(nullptr);

    auto send = [&](QEvent::Type type, QPointF scenePos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QPoint const local = view.mapFromScene(scenePos);
        QMouseEvent event(type, local, view.viewport()->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    };
    view.centerOn(0, 0);
    send(QEvent::MouseButtonPress, {5, 10}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {25, 10}, Qt::NoButton, Qt::LeftButton);
    if (!controller->dragInProgress()) {
        state.SkipWithError("the drag did not start");
        return;
    }

    qreal x = 25;
    qreal step = 7;
    for (auto _ : state) {
        x += step;
        if (x > count * kItemWidth || x < 0)
            step = -step;
        send(QEvent::MouseMove, {x, 12}, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, {x, 12}, Qt::LeftButton, Qt::NoButton);
    state.counters["items"] = count;
}

BENCHMARK_TEMPLATE(BM_DragAcrossLine, StickyMagneticLine)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DragAcrossLine, StickyMultiLine)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
