// The entry of the benchmarks of the whole program: each starts with a home
// of its own, so no saved window, recent project or other instance counts.
#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>

int main(int argc, char** argv) {
    google::InitGoogleLogging(argv[0]);
    // A home of its own: no saved window, recent projects or other instance.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
