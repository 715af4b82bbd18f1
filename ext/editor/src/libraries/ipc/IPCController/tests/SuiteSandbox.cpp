#include "SuiteSandbox.h"

#include <appshell/CustomizationManager.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>

#include <csignal>
#include <thread>

using namespace Korvel::App;

namespace {

const QString settingsName = QStringLiteral("Korvel/Suite.ini");

bool processExists(long long pid) {
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

}  // namespace

SuiteSandbox::SuiteSandbox() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root_.filePath(QStringLiteral("config")));
    QDir(root_.path()).mkpath(QStringLiteral("config/Korvel"));
    QDir(root_.path()).mkpath(QStringLiteral("record"));
    const QString customizationFile = root_.filePath(QStringLiteral("custom.ini"));
    QFile file(customizationFile);
    file.open(QIODevice::WriteOnly);
    file.write("[Product]\nProductVersion=5.1\n");
    file.close();
    customization_ = std::make_shared<CustomizationManager>(customizationFile);
    clearInstallations();
    setCompanion({});
}

SuiteSandbox::~SuiteSandbox() {
    stopStarted();
    clearInstallations();
    for (const char* name : {"FAKE_COMPANION_DIR", "FAKE_COMPANION_CONNECT_ID", "FAKE_COMPANION_ANSWER_FROM",
                             "FAKE_COMPANION_COMMANDS", "FAKE_COMPANION_SERVES"})
        qunsetenv(name);
}

std::shared_ptr<CustomizationManager> SuiteSandbox::customization() const {
    return customization_;
}

QString SuiteSandbox::ownConnectId() const {
    return AppManager::GetCurrentConnectId(customization_);
}

QString SuiteSandbox::connectIdOf(AppManager::AppID id) const {
    return AppManager::GetCurrentConnectId(customization_, id);
}

QString SuiteSandbox::install(AppManager::AppID id, const QString& folderName) {
    const QString folder = root_.filePath(folderName);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString program = QDir(folder).filePath(AppManager::GetProcessName(id));
    QFile::remove(program);
    QFile::copy(fakeCompanionProgram(), program);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

void SuiteSandbox::registerInstallation(const QString& key, const QString& folder) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"), QStringLiteral("Suite"));
    settings.setValue(QStringLiteral("ProductList/") + key, folder);
    settings.sync();
}

void SuiteSandbox::clearInstallations() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"), QStringLiteral("Suite"));
    settings.remove(QStringLiteral("ProductList"));
    settings.sync();
}

QString SuiteSandbox::recordFolder() const {
    return root_.filePath(QStringLiteral("record"));
}

QStringList SuiteSandbox::waitForStart(int timeoutMs) {
    QDir record(recordFolder());
    QFileSystemWatcher watcher({recordFolder()});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    while (!(record.exists(QStringLiteral("pid")) && record.exists(QStringLiteral("args")))) {
        if (!changed.wait(timeoutMs))
            return {};
    }
    QFile pidFile(record.filePath(QStringLiteral("pid")));
    pidFile.open(QIODevice::ReadOnly);
    started_ << pidFile.readAll().toLongLong();
    pidFile.close();
    QFile argsFile(record.filePath(QStringLiteral("args")));
    argsFile.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(argsFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    argsFile.close();
    record.remove(QStringLiteral("pid"));
    record.remove(QStringLiteral("args"));
    return lines;
}

void SuiteSandbox::setCompanion(const QString& connectId, int answerFrom, const QStringList& commands, bool serves) {
    qputenv("FAKE_COMPANION_DIR", recordFolder().toUtf8());
    if (connectId.isEmpty())
        qunsetenv("FAKE_COMPANION_CONNECT_ID");
    else
        qputenv("FAKE_COMPANION_CONNECT_ID", connectId.toUtf8());
    qputenv("FAKE_COMPANION_ANSWER_FROM", QByteArray::number(answerFrom));
    qputenv("FAKE_COMPANION_COMMANDS", commands.join(QLatin1Char('\n')).toUtf8());
    qputenv("FAKE_COMPANION_SERVES", serves ? "1" : "0");
    QFile::remove(QDir(recordFolder()).filePath(QStringLiteral("questions")));
}

int SuiteSandbox::questionsAsked() const {
    QFile file(QDir(recordFolder()).filePath(QStringLiteral("questions")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toInt() : 0;
}

QString SuiteSandbox::fakeCompanionProgram() {
    return QStringLiteral(FAKE_COMPANION_PROGRAM);
}

void SuiteSandbox::stopStarted() {
    for (long long pid : started_)
        ::kill(pid_t(pid), SIGTERM);
    // Detached companions are reaped by the system; wait until they are gone
    // so that the next test finds none running.
    for (long long pid : started_) {
        for (int i = 0; i < 500 && processExists(pid); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    started_.clear();
}
