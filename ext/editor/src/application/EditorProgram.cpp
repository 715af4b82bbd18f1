#include "EditorProgram.h"

#include "Application.h"
#include "EditorControllers.h"
#include "tool/GenerateProjectStub.h"

#include <appaids/SingleInstance.h>
#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>
#include <appshell/SessionRecord.h>
#include <logic/Effect/Register.h>
#include <logic/Transition/Register.h>
#include <imports/Registrator.h>
#include <overlays/Registrator.h>
#include <settings/Folders.h>
#include <widgets/Workaround/DPI.h>
#include <widgets/Workaround/System.h>

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <exception>
#include <optional>

namespace Editor {

namespace {

constexpr int firstWait = 2000;
constexpr int secondWait = 100000;
// The exit code of a run whose self-test failed.
constexpr int kTestFailed = 4;

// Whether this start may go on: another instance that stays in charge gets
// the start handed over.
bool becomeTheOnlyInstance(Korvel::App::SingleInstance& guard, const QString& key) {
    if (!guard.IsAnotherRunning())
        return true;
    Korvel::App::OtherInstancesHandler handler(guard, key);
    if (handler.waitForOtherInstance(firstWait))
        return true;
    handler.processInstances();
    if (handler.tookOver())
        return false;
    return handler.waitForOtherInstance(secondWait);
}

void centreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->geometry().center());
    window.setGeometry(frame);
}

// The project-stub mode ends the run when its options are given: 0 once
// everything is written, 3 when it could not be.
std::optional<int> generateProjectStub() {
    try {
        if (!Korvel::GenerateProjectStub(QCoreApplication::arguments()))
            return std::nullopt;
        return 0;
    } catch (const std::exception& error) {
        LOG(ERROR) << "The project stub failed: " << boost::diagnostic_information(error);
        return 3;
    }
}

int runEditor(Application& application, const MainWindowFactory& mainWindow) {
    const QString key = QString::fromUtf8(
        Korvel::App::Application::instance().GetCustomizationManager()->GetSingleInstanceId().c_str());
    Korvel::App::SingleInstance guard(key);
    guard.setPathFilter(&Application::isProjectOrPackage);
    if (!becomeTheOnlyInstance(guard, key)) {
        LOG(INFO) << "Another instance stays in charge";
        return 1;
    }
    if (const std::optional<int> code = generateProjectStub())
        return *code;

    Korvel::App::Application::instance().SetSessionRecord(
        std::make_shared<Korvel::App::SessionRecord>(Settings::runMarkersPath()));
    EditorControllers controllers;
    for (QObject* sender :
         {controllers.taskController(), controllers.mediaController(), controllers.playbackController()}) {
        QObject::connect(sender, SIGNAL(isBusy()), &application, SLOT(senderIsBusy()));
        QObject::connect(sender, SIGNAL(isIdle()), &application, SLOT(senderIsIdle()));
    }

    QWidget* window = mainWindow.create();
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    window->setAttribute(Qt::WA_AlwaysShowToolTips, true);
    Korvel::App::Application::instance().SetMainWindow(window);
    if (window->metaObject()->indexOfSignal("windowReady()") >= 0)
        QObject::connect(window, SIGNAL(windowReady()), &application, SLOT(startAutoTest()));
    QObject::connect(window, &QObject::destroyed, [] { Korvel::App::Application::instance().SetMainWindow(nullptr); });

    Transition::Register();
    Effect::Register();
    Overlay::Register();
    Import::Register();

    if (!application.IsStarted())
        application.Start();
    if (mainWindow.restoreSettings)
        mainWindow.restoreSettings(window);
    if (application.GetLaunchType() == 1)
        centreOnScreen(*window);
    window->show();
    LOG(INFO) << "Main window shown: " << window->windowTitle().toStdString();
    const int code = QApplication::exec();
    LOG(INFO) << "The event loop ended with " << code;
    if (code == 0 && application.hasTestFailed()) {
        LOG(ERROR) << "The self-test failed";
        return kTestFailed;
    }
    return code;
}

}  // namespace

int RunProgram(int& argc, char** argv, const MainWindowFactory& mainWindow) {
    if (Korvel::App::ApplicationBase::CheckRunnedInstaller())
        return 0;
    Workaround::System::apply();
    Workaround::DPI::apply();
    Korvel::App::UseDesktopOpenGL();
    try {
        Application application(argc, argv);
        if (application.IsQuitting())
            return 2;
        const int code = runEditor(application, mainWindow);
        // Reached only when the run ends cleanly.
        if (const auto runs = Korvel::App::Application::instance().GetSessionRecord())
            runs->close();
        return code;
    } catch (const std::exception& error) {
        LOG(ERROR) << "std::exception has been caught in main(). Exception details: "
                   << boost::diagnostic_information(error);
        throw;
    } catch (...) {
        LOG(ERROR) << "Unknown exception has been caught in main(). Exception details: "
                   << boost::current_exception_diagnostic_information();
        throw;
    }
}

}  // namespace Editor
