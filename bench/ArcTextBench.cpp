// Painting curved text of growing length, the same frame again and again as
// a title's text stands still between frames. Run with QT_QPA_PLATFORM=offscreen.

#include <titlelayer/ArcTextPainter.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>

#include <benchmark/benchmark.h>

namespace {

void BM_ArcTextFrame(benchmark::State& state) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Sans"), 32));
    document.setPlainText(QString(int(state.range(0)), QLatin1Char('M')));
    ArcTextPainter arc(&document, 2);
    const QSize size = arc.boundingRect().size().toSize() + QSize(2, 2);
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        arc.paint(&painter);
    }
}
BENCHMARK(BM_ArcTextFrame)->Arg(20)->Arg(80)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
