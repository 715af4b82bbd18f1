#include "Application.h"
#include "EditorProgram.h"

#include <MainWindow/MainWindow.h>

#include <appaids/ActionParser.h>

#include <glog/logging.h>

int main(int argc, char** argv) {
    google::InitGoogleLogging(argv[0]);
    google::InstallFailureSignalHandler();
    Editor::MainWindowFactory mainWindow;
    mainWindow.create = [] {
        auto* window = new MainWindow();
        Application* application = Application::self();
        window->setTestMode(application->isTestMode());
        Korvel::App::ActionParser* parser = application->actionParser();
        parser->Parse(window);
        QObject::connect(window, &MainWindow::recentProjectsChanged, parser, [parser] { parser->Update(); });
        return window;
    };
    mainWindow.restoreSettings = [](QWidget* window) { static_cast<MainWindow*>(window)->restoreSettings(); };
    return Editor::RunProgram(argc, argv, mainWindow);
}
