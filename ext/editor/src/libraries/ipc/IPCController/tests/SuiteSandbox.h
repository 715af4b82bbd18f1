#pragma once

#include <AppManager/AppManager.h>

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace Korvel::App {
class CustomizationManager;
}

// A private suite for one test: the maker-wide settings in a scratch
// folder, the application's customization (product version 5.1), and
// copies of the fake companion installed under the companions' names.
// Kills every companion it saw start when it ends.
class SuiteSandbox {
public:
    SuiteSandbox();
    ~SuiteSandbox();

    std::shared_ptr<Korvel::App::CustomizationManager> customization() const;
    QString ownConnectId() const;
    QString connectIdOf(Korvel::App::AppManager::AppID id) const;

    // A new folder (only the owner may write) holding the fake companion as
    // the application's executable.
    QString install(Korvel::App::AppManager::AppID id, const QString& folderName);
    // Registers the folder under the key in "ProductList".
    void registerInstallation(const QString& key, const QString& folder);
    void clearInstallations();

    // The folder the started companions record into.
    QString recordFolder() const;
    // Waits for the next companion to record its start; its arguments then
    // "cwd <folder>".
    QStringList waitForStart(int timeoutMs = 10000);
    // Sets how the next started companion behaves (see FakeCompanion.cpp).
    void setCompanion(const QString& connectId, int answerFrom = 1, const QStringList& commands = {},
                      bool serves = false);
    // The availability questions the companion that runs has got.
    int questionsAsked() const;
    // Ends every companion seen starting and waits until they are gone.
    void stopStarted();

    static QString fakeCompanionProgram();

private:
    QTemporaryDir root_;
    std::shared_ptr<Korvel::App::CustomizationManager> customization_;
    QList<long long> started_;
};
