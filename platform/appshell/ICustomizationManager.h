#pragma once

#include <string>

class QObject;

namespace Korvel::App {

// The product's names, addresses and project extensions as the customization
// file gives them. Every text is UTF-8.
class ICustomizationManager {
public:
    virtual ~ICustomizationManager() = default;

    virtual std::string GetOrganizationName() const = 0;
    // The product name in the current language.
    virtual std::string GetProductName() const = 0;
    virtual std::string GetProductNonLocalizedName() const = 0;
    virtual std::string GetProductNameWithOrganization() const = 0;
    virtual std::string GetApplicationName() const = 0;
    // The application's title in the current language.
    virtual std::string GetApplicationTitle() const = 0;
    virtual std::string GetSupportEmailAddress() const = 0;
    // Bare extensions separated by commas.
    virtual std::string GetProjectFileExtension() const = 0;

    // Adjusts the object and its children to the customization.
    virtual void UpdateControls(QObject* root) const = 0;

    // The key under which one instance of the program runs per user.
    virtual std::string GetSingleInstanceId() const;
    // The names of the global and of the product's settings stores; an empty
    // product name means the product keeps no store of its own.
    virtual std::string GetApplicationSettingsId() const;
    virtual std::string GetProductSettingsId() const;
    // The usage tracker's configuration: the address its events go to
    // (empty: none are sent), the product version and the module name.
    virtual std::string GetTrackerInitializerString() const;
    virtual std::string GetProductVersion() const;
    virtual std::string GetModuleName() const;
    // The parts of the identity under which the application meets the
    // suite's other applications: the organization name, the product's
    // non-localized name and "reelmont" by default.
    virtual std::string GetOrganizationId() const;
    virtual std::string GetProductId() const;
    virtual std::string GetApplicationInteractionId() const;
    // The address of the document that names the newest version; empty
    // when updates are not checked.
    virtual std::string GetUpdateCheckAddress() const;
    // A further text of the customization by key (the client settings and
    // addresses of network services); `defaultValue` when it has none.
    virtual std::string GetText(const std::string& key, const std::string& defaultValue) const;
    // The interface locale ("de_DE") that localized texts follow from now on.
    virtual void SetCurrentLocale(const std::string& locale);
};

}  // namespace Korvel::App
