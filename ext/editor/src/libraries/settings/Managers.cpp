#include "settings/Managers.h"

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>

#include <stdexcept>

namespace Settings::Details {

std::shared_ptr<Korvel::App::ICustomizationManager> customizationManager() {
    auto manager = Korvel::App::Application::instance().GetCustomizationManager();
    if (!manager)
        throw std::logic_error("The customization manager is not installed");
    return manager;
}

}  // namespace Settings::Details
