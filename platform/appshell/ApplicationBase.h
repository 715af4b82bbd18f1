#pragma once

#include "appshell/UrlKeys.h"
#include "appshell/WorkingMode.h"

#include <QtWidgets/QApplication>

#include <memory>

class QPixmap;

namespace Korvel::ExternalStimulus {
class IGateway;
}

namespace Korvel::App {

class ISplash;

// The base of the program's QApplication: quitting, restarting, the start
// step and its launch type, and the services the program installs into the
// framework. The stores and managers live in Application::instance().
// SIGTERM and SIGINT begin quitting as TryToQuit() does. GUI thread only.
class ApplicationBase : public QApplication {
    Q_OBJECT

public:
    ApplicationBase(int& argc, char** argv);
    ~ApplicationBase() override;

    // The running application, or null when the QApplication is another.
    static ApplicationBase* self();

    // Whether the platform's installer runs; it never does on this system.
    static bool CheckRunnedInstaller();

    bool IsQuitting() const;
    // Begins quitting: asks TryToQuitImpl() and, when it agrees, ends the
    // event loop. True when quitting goes on (also when it already did).
    bool TryToQuit();
    // Requests a restart and begins quitting; the base asks nothing.
    virtual void TryToRestart(Korvel::Enums::WorkingMode mode, QString reason);
    // Starts the program again, detached, with the same arguments and the
    // environment of this process; logs the new process's id.
    void RestartApplication(Korvel::Enums::WorkingMode mode, const QPixmap& splash, const QString& text);
    // For a status of InitializeOpengl (OpenglSwitch.h) that needs a switch:
    // prepares the switch over the main window, quits and requests a
    // restart, without asking; nothing when the program may not end now.
    void ApplyOpenglSwitch(int status);

    bool IsStarted() const;
    // The start step: records the launch and runs OnStart(); once.
    virtual void Start();
    // 1 on the first start of the program for the user, 2 on a later one;
    // 0 before Start().
    int GetLaunchType() const;

    void SetSplash(std::shared_ptr<ISplash> splash);
    std::shared_ptr<ISplash> GetSplash() const;
    void SetExternalStimulusGateway(const std::shared_ptr<Korvel::ExternalStimulus::IGateway>& gateway);
    std::shared_ptr<Korvel::ExternalStimulus::IGateway> GetExternalStimulusGateway() const;

    // The link of the key from the framework's links manager; empty without one.
    virtual QString GetUrl(const Korvel::URLKeys& key) const;

signals:
    // Once, a few seconds after Start(): the time for an automatic update check.
    void AutoUpdateCheckRequested();

protected:
    // True when no launch was recorded in the global settings store yet.
    virtual bool CheckFirstLaunch() const;
    virtual void OnStart();
    // Whether the program may end now; the base agrees.
    virtual bool TryToQuitImpl();

private:
    void onTerminationSignal();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Asks Qt for desktop OpenGL, or for software rendering when a restart of
// the OpenGL switch (OpenglSwitch.h) asked for it. Before the QApplication.
void UseDesktopOpenGL();

}  // namespace Korvel::App
