// The entry of benchmarks that need a Qt event loop without a display; with
// KORVEL_BENCH_WIDGETS, of those that need widgets (run them with
// QT_QPA_PLATFORM=offscreen).
#ifdef KORVEL_BENCH_WIDGETS
#include <QtWidgets/QApplication>
using BenchApplication = QApplication;
#else
#include <QtCore/QCoreApplication>
using BenchApplication = QCoreApplication;
#endif
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    BenchApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
