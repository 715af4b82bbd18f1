#pragma once

#include <functional>

class QWidget;

namespace Editor {

// How the program gets its main window: `create` makes it (a top-level
// widget without parent; it deletes itself when closed); `restoreSettings`,
// when given, restores its saved layout before it is shown. A window with
// the signal windowReady() has it connected to the application's
// startAutoTest().
struct MainWindowFactory {
    std::function<QWidget*()> create;
    std::function<void(QWidget*)> restoreSettings;
};

// The program from start to end: the application object, one instance per
// user, the controllers, the main window and the event loop, then the
// teardown in reverse. Returns the exit code: the event loop's value after
// a normal run, 1 when another instance stays in charge, 2 when the
// application object is quitting as soon as it is built (a restart); in the
// project-stub mode 0 once the stubs are written, 3 when they could not be;
// 4 after a self-test that failed. An escaping exception is logged and
// thrown on.
int RunProgram(int& argc, char** argv, const MainWindowFactory& mainWindow);

}  // namespace Editor
