// One 1080p frame of every title script at the middle of its window, the
// clock stepping one frame between renders so that every animation moves.
// Run with QT_QPA_PLATFORM=offscreen.

#include <logic/Overlay/ScriptDescription.h>
#include <logic/Overlay/TitleOverlayProvider.h>

#include <interface/Overlay/Preset.h>

#include <titlelayer/TimerItem.h>

#include <QtCore/QTimeLine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>

#include <benchmark/benchmark.h>

#include <string>

namespace {

Overlay::Item textElement(const std::string& text, double x, double y, double arcRadius = 0) {
    Overlay::Item element;
    element.type = Overlay::Item::Text;
    element.text = "<span style=\"font-size:48pt; color:#ffffff\">" + text + "</span>";
    element.transform.m31 = x;
    element.transform.m32 = y;
    element.arcRadius = arcRadius;
    return element;
}

Overlay::Preset benchPreset() {
    Overlay::Preset preset;
    Overlay::Item shape;
    shape.type = Overlay::Item::Svg;
    shape.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"160\">"
                 "<rect width=\"300\" height=\"160\" rx=\"20\" fill=\"#3080ff\"/></svg>";
    shape.transform.m31 = 760;
    shape.transform.m32 = 80;
    Overlay::Item timer = textElement("00:00:00:000", 600, 600);
    timer.type = Overlay::Item::Timer;
    timer.text += TimerItem::Settings().toString().toStdString();
    preset.items = {textElement("The title of a film", 80, 60, 2), shape,
                    textElement("A second line of text", 80, 260), textElement("Third", 80, 460), timer};
    return preset;
}

void renderScript(benchmark::State& state, const QString& id) {
    QGraphicsScene scene(0, 0, 1920, 1080);
    QTimeLine clock(10'000);
    clock.setFrameRange(0, 10'000);
    clock.setEasingCurve(QEasingCurve::Linear);
    const ScriptDescription& script = TitleHelper::scriptMap.at(id);
    script.script(benchPreset(), SceneTiming{0, 10'000, 1.0, &clock}, &scene);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        clock.setCurrentTime(5000 + 40 * (step++ % 2));
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        scene.render(&painter);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (const QString& id : TitleOverlayProvider::instance()->scripts())
        benchmark::RegisterBenchmark(("TitleScriptFrame/" + id.toStdString()).c_str(),
                                     [id](benchmark::State& state) { renderScript(state, id); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
