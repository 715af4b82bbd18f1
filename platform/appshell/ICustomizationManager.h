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
};

}  // namespace Korvel::App
