#include "appshell/OpenglSwitch.h"

#include "appshell/AlertBox.h"
#include "appshell/Application.h"
#include "appshell/ISettingsManager.h"

#include <QtCore/QCoreApplication>

#include <glog/logging.h>

namespace Korvel::App {

const char* const softwareOpenglKey = "softwareOpengl";
const char* const openglTypeVariable = "KORVEL_OPENGL";

namespace {

const char* nameOf(OpenglType type) {
    return type == OpenglSoftware ? "software" : "desktop";
}

}  // namespace

bool RestartedForSoftwareOpengl() {
    return qgetenv(openglTypeVariable) == nameOf(OpenglSoftware);
}

OpenglType CurrentOpenglType() {
    return QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL) ? OpenglSoftware : OpenglDesktop;
}

OpenglType WantedOpenglType(const ISettingsManager& productSettings) {
    return productSettings.GetBool(softwareOpenglKey, false) ? OpenglSoftware : OpenglDesktop;
}

int InitializeOpengl(const std::shared_ptr<ISettingsManager>& productSettings,
                     const std::shared_ptr<ICustomizationManager>&, const std::shared_ptr<ILinksManager>&, QWidget*,
                     int) {
    const OpenglType current = CurrentOpenglType();
    LOG(INFO) << "OpenGL: " << nameOf(current) << " rendering";
    if (!productSettings || WantedOpenglType(*productSettings) == current)
        return 0;
    return openglSwitchNeeded;
}

OpenglSwitchHelper::OpenglSwitchHelper(QWidget* parent) : parent_(parent) {}

bool OpenglSwitchHelper::applyRequiredSwitch(Korvel::Enums::WorkingMode mode, int status,
                                             const std::function<bool()>& quit) {
    const auto settings = Application::instance().GetProductSettingsManager();
    if (status != openglSwitchNeeded || !settings)
        return false;
    if (mode == Korvel::Enums::WorkingModeAsk &&
        AlertBox::Exec(0, QCoreApplication::translate("OpenglSwitchHelper", "Attention"),
                       QCoreApplication::translate("OpenglSwitchHelper",
                                                   "The program must restart to change the video rendering."),
                       QMessageBox::Ok | QMessageBox::Cancel, parent_,
                       Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) != QMessageBox::Ok)
        return false;
    const QByteArray previous = qgetenv(openglTypeVariable);
    const OpenglType wanted = WantedOpenglType(*settings);
    qputenv(openglTypeVariable, nameOf(wanted));
    if (quit()) {
        LOG(INFO) << "OpenGL: restarting for " << nameOf(wanted) << " rendering";
        return true;
    }
    qputenv(openglTypeVariable, previous);
    return false;
}

}  // namespace Korvel::App
