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

std::string ICustomizationManager::GetTrackerInitializerString() const {
    return {};
}

std::string ICustomizationManager::GetProductVersion() const {
    return KORVEL_PRODUCT_VERSION;
}

std::string ICustomizationManager::GetModuleName() const {
    return GetApplicationName();
}

std::string ICustomizationManager::GetOrganizationId() const {
    return GetOrganizationName();
}

std::string ICustomizationManager::GetProductId() const {
    return GetProductNonLocalizedName();
}

std::string ICustomizationManager::GetApplicationInteractionId() const {
    return "reelmont";
}

std::string ICustomizationManager::GetUpdateCheckAddress() const {
    return {};
}

std::string ICustomizationManager::GetText(const std::string&, const std::string& defaultValue) const {
    return defaultValue;
}

void ICustomizationManager::SetCurrentLocale(const std::string&) {}

}  // namespace Korvel::App
