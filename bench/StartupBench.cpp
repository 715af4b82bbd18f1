// Start-up of the editor program: from starting the executable to its main
// window shown, on an empty project with a home of its own. Run under
// xvfb-run: the program needs a display.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csignal>
#include <sys/stat.h>

namespace {

void BM_StartUntilTheWindowShows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        chmod(QFile::encodeName(runtime).constData(), 0700);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("GLOG_logtostderr"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(environment);
        state.ResumeTiming();

        program.start(QStringLiteral(KORVEL_REELMONT), QStringList());
        QByteArray log;
        QDeadlineTimer deadline(60000);
        while (!log.contains("Main window shown") && !deadline.hasExpired() &&
               program.state() != QProcess::NotRunning) {
            program.waitForReadyRead(10);
            log += program.readAllStandardError();
        }

        state.PauseTiming();
        if (!log.contains("Main window shown"))
            state.SkipWithError("the main window was not shown");
        ::kill(pid_t(program.processId()), SIGTERM);
        if (!program.waitForFinished(30000))
            program.kill();
        program.waitForFinished();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUntilTheWindowShows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
