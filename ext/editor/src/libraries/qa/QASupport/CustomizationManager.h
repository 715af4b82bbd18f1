#pragma once

#include <appshell/ICustomizationManager.h>

#include <memory>

class QString;

namespace Korvel::QA {

// The product's customization with the overrides of a test file: the
// product version comes from the file's key "GetProductVersion" when the
// file holds it; every other answer, and the version otherwise, comes from
// the wrapped manager. A file that cannot be opened leaves an error line in
// the log and overrides nothing.
class CustomizationManager : public App::ICustomizationManager {
public:
    CustomizationManager(const QString& testFile, const std::shared_ptr<App::ICustomizationManager>& wrapped);
    ~CustomizationManager() override;

    std::string GetOrganizationName() const override;
    std::string GetProductName() const override;
    std::string GetProductNonLocalizedName() const override;
    std::string GetProductNameWithOrganization() const override;
    std::string GetApplicationName() const override;
    std::string GetApplicationTitle() const override;
    std::string GetSupportEmailAddress() const override;
    std::string GetProjectFileExtension() const override;
    void UpdateControls(QObject* root) const override;
    std::string GetSingleInstanceId() const override;
    std::string GetApplicationSettingsId() const override;
    std::string GetProductSettingsId() const override;
    std::string GetTrackerInitializerString() const override;
    std::string GetProductVersion() const override;
    std::string GetModuleName() const override;
    std::string GetUpdateCheckAddress() const override;
    std::string GetText(const std::string& key, const std::string& defaultValue) const override;
    void SetCurrentLocale(const std::string& locale) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::QA
