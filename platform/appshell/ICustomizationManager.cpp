#include "appshell/ICustomizationManager.h"

namespace Korvel::App {

std::string ICustomizationManager::GetSingleInstanceId() const {
    return GetOrganizationName() + GetApplicationName();
}

std::string ICustomizationManager::GetApplicationSettingsId() const {
    return GetOrganizationName() + "/Global";
}

std::string ICustomizationManager::GetProductSettingsId() const {
    return GetOrganizationName() + "/" + GetProductNonLocalizedName();
}

void ICustomizationManager::SetCurrentLocale(const std::string&) {}

}  // namespace Korvel::App
