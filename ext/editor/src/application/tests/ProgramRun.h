#pragma once

// The reelmont program run by a test: its own home and runtime folders, its
// log on the standard error at verbose level 1.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

#include <csignal>
#include <sys/stat.h>

constexpr int startTimeout = 60000;

class Folders {
public:
    Folders() {
        QDir().mkpath(home());
        QDir().mkpath(runtime());
        chmod(QFile::encodeName(runtime()).constData(), 0700);
    }
    QString home() const { return dir.filePath(QStringLiteral("home")); }
    QString runtime() const { return dir.filePath(QStringLiteral("runtime")); }
    QString file(const QString& name) const {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write("x");
        return path;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

class Program {
public:
    Program(const Folders& folders, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folders.home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folders.runtime());
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("KORVEL_OPENGL"));
        environment.insert(QStringLiteral("GLOG_logtostderr"), QStringLiteral("1"));
        environment.insert(QStringLiteral("GLOG_v"), QStringLiteral("1"));
#ifdef KORVEL_KEEP_MODULES
        // The sanitizer's own runtime need not come first: the preloaded
        // library only replaces dlclose.
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KORVEL_KEEP_MODULES));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
#endif
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folders.dir.path());
        process.start(QStringLiteral(KORVEL_REELMONT), arguments);
    }
    ~Program() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Reads the log until `pattern` matches; the match, or empty.
    // Only the log from `from` on is searched.
    QString waitForLog(const QString& pattern, int timeout = startTimeout, int from = 0) {
        const QRegularExpression expression(pattern);
        QDeadlineTimer deadline(timeout);
        while (true) {
            readOutput();
            const QRegularExpressionMatch match = expression.match(log, from);
            if (match.hasMatch())
                return match.captured(match.lastCapturedIndex());
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return {};
            process.waitForReadyRead(100);
        }
    }
    bool shown() { return !waitForLog(QStringLiteral("Main window shown: (.+)")).isEmpty(); }
    // The log as the program has written it so far.
    const QString& logSoFar() {
        readOutput();
        return log;
    }

    // The exit code, or -1 when it crashed or did not end.
    int exitCode(int timeout = startTimeout) {
        if (!process.waitForFinished(timeout) && process.state() != QProcess::NotRunning)
            return -1;
        readOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    void signal(int number) { ::kill(pid_t(process.processId()), number); }

    // The endpoints named in the log lines "Endpoint <verb>: ", within the
    // first `length` characters of the log (all of it when negative).
    std::vector<std::string> endpoints(const char* verb, int length = -1) const {
        std::vector<std::string> names;
        const QRegularExpression line(QStringLiteral("Endpoint %1: (.+)$").arg(QLatin1String(verb)),
                                      QRegularExpression::MultilineOption);
        auto it = line.globalMatch(log.left(length));
        while (it.hasNext())
            names.push_back(it.next().captured(1).toStdString());
        return names;
    }

    QProcess process;
    QString log;
    // What the program wrote to its standard output.
    QString output;

private:
    void readOutput() {
        log += QString::fromUtf8(process.readAllStandardError());
        output += QString::fromUtf8(process.readAllStandardOutput());
    }
};

