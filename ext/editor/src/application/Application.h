#pragma once

#include <appshell/ApplicationBase.h>

#include <QtCore/QEventLoop>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <string>

namespace Korvel::App {
class ActionParser;
class LookAndFeelManager;
}  // namespace Korvel::App

// The program's QApplication. Its constructor prepares the framework (command
// line, customization, settings stores, look and feel, external-stimulus
// gateway), starts the processing core, settles the OpenGL mode, builds the
// action handlers, loads the codec policy and installs the acceleration
// page's backend. Quitting waits in a nested event loop while a controller
// that reported busy has not reported idle.
// Projects and packages opened through file-open events reach the main
// window through the command provider.
class Application : public Korvel::App::ApplicationBase {
    Q_OBJECT

public:
    class CommandProvider;

    Application(int& argc, char** argv);
    ~Application() override;

    static Application* self();

    Korvel::App::ActionParser* actionParser() const;
    CommandProvider& commandProvider() const;
    // The self-test mode, as the command line asks for it.
    bool isTestMode() const;
    // Whether a self-test of this run has failed (its report tells why).
    bool hasTestFailed() const;
    // The controllers that reported busy and not yet idle.
    int busySenderCount() const;

    // A project file, there or not (opened all the same, for the user to
    // hear that it is gone), or an existing content package: what a
    // file-open event or a later start may hand over.
    static bool isProjectOrPackage(const QString& path);
    // The clean absolute path of `path` when its extension is a project
    // file's, whether the file exists or not; empty otherwise.
    static QString projectFileName(const QString& path);
    // The link of a link tag: "<key>_SRC_<source>" resolves through the key
    // text "<key>_<source>", any other tag through "<tag before _SRC_>_menu".
    static QString resolveLink(const QString& tag);

    bool event(QEvent* event) override;
    void TryToRestart(Korvel::Enums::WorkingMode mode, QString reason) override;

public slots:
    void senderIsIdle();
    void senderIsBusy();
    void startAutoTest();
    void handleLocaleChanged(const std::string& locale);

protected:
    bool TryToQuitImpl() override;

private:
    void configure(int argc, char** argv);
    void initializeCore();
    void initializeOpengl();
    void initActions();
    void deinitializeCore();
    void tryQuitting();
    void waitForSenders();
    void forgetSender(QObject* sender);

    QStringList arguments_;
    Korvel::App::ActionParser* actionParser_ = nullptr;
    std::shared_ptr<Korvel::App::LookAndFeelManager> lookAndFeel_;
    bool restartRequested_ = false;
    QSet<QObject*> busySenders_;
    QEventLoop waitLoop_;
    bool testMode_ = false;
    struct Options;
    std::unique_ptr<Options> options_;
    std::shared_ptr<CommandProvider> commandProvider_;
};
