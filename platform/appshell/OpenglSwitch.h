#pragma once

#include "appshell/WorkingMode.h"

#include <functional>
#include <memory>

class QWidget;

namespace Korvel::App {

class ICustomizationManager;
class ILinksManager;
class ISettingsManager;

// The OpenGL the program renders with. Qt fixes it when the QApplication is
// made, so a change takes a restart: the switch passes the wanted type to
// the restarted process in its environment.
enum OpenglType : int {
    OpenglDesktop = 0,
    OpenglSoftware = 1,
};

// The bool setting of the product store that asks for software rendering.
extern const char* const softwareOpenglKey;
// The environment variable that carries the type into a restart.
extern const char* const openglTypeVariable;

// Whether this process was started for software rendering.
bool RestartedForSoftwareOpengl();
OpenglType CurrentOpenglType();
// The type the product settings ask for.
OpenglType WantedOpenglType(const ISettingsManager& productSettings);

// Status of InitializeOpengl: 2 when the settings ask for another type than
// the running one, so that a switch may be needed; 0 otherwise.
constexpr int openglSwitchNeeded = 2;
int InitializeOpengl(const std::shared_ptr<ISettingsManager>& productSettings,
                     const std::shared_ptr<ICustomizationManager>& customization,
                     const std::shared_ptr<ILinksManager>& links, QWidget* mainWindow, int strategy);

class OpenglSwitchHelper {
public:
    explicit OpenglSwitchHelper(QWidget* parent);
    // For the status 2: asks the user first in mode 0, then prepares the
    // restart for the wanted type and asks `quit` whether the program may
    // end. True when it must restart.
    bool applyRequiredSwitch(Korvel::Enums::WorkingMode mode, int status, const std::function<bool()>& quit);

private:
    QWidget* parent_;
};

}  // namespace Korvel::App
