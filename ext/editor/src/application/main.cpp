#include "Application.h"
#include "EditorProgram.h"

#include <MainWindow/MainWindow.h>

#include <glog/logging.h>

int main(int argc, char** argv) {
    google::InitGoogleLogging(argv[0]);
    google::InstallFailureSignalHandler();
    Editor::MainWindowFactory mainWindow;
    mainWindow.create = [] {
        auto* window = new MainWindow();
        window->setTestMode(Application::self()->isTestMode());
        return window;
    };
    mainWindow.restoreSettings = [](QWidget* window) { static_cast<MainWindow*>(window)->restoreSettings(); };
    return Editor::RunProgram(argc, argv, mainWindow);
}
