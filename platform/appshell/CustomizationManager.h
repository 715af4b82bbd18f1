#pragma once

#include "appshell/ICustomizationManager.h"

#include <memory>

class QString;

namespace Korvel::App {

// The customization read from one INI file ("ReelmontCustom.ini"), section
// "Product". A text may have translations under "<key>_<locale>" (such as
// "ProductName_de_DE" or "ProductName_de"), chosen by the default locale.
// Keys the file lacks take the product's own values.
class CustomizationManager : public ICustomizationManager {
public:
    static const char* const fileName;

    // A missing or unreadable file leaves every value at its default.
    explicit CustomizationManager(const QString& filePath);
    ~CustomizationManager() override;

    std::string GetOrganizationName() const override;
    std::string GetProductName() const override;
    std::string GetProductNonLocalizedName() const override;
    std::string GetProductNameWithOrganization() const override;
    std::string GetApplicationName() const override;
    std::string GetApplicationTitle() const override;
    std::string GetSupportEmailAddress() const override;
    std::string GetProjectFileExtension() const override;

    // Replaces "%ORGANIZATION%", "%PRODUCT%" and "%APPLICATION%" in the
    // "windowTitle" and "text" properties of the object and its descendants.
    void UpdateControls(QObject* root) const override;

    // "SingleInstanceId", "ApplicationSettingsId" and "ProductSettingsId"
    // of the file, else the interface's defaults.
    std::string GetSingleInstanceId() const override;
    std::string GetApplicationSettingsId() const override;
    std::string GetProductSettingsId() const override;
    // "TrackerAddress", "ProductVersion", "ModuleName" and
    // "UpdateCheckAddress" of the file, else the interface's defaults.
    std::string GetTrackerInitializerString() const override;
    std::string GetProductVersion() const override;
    std::string GetModuleName() const override;
    std::string GetUpdateCheckAddress() const override;
    // The key of the file, else the default.
    std::string GetText(const std::string& key, const std::string& defaultValue) const override;
    // Localized texts follow this locale instead of the default one.
    void SetCurrentLocale(const std::string& locale) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::App
