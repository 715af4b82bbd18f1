#pragma once

#include <memory>

namespace Korvel::App {
class ICustomizationManager;
}

namespace Settings::Details {

// The application's customization manager; throws std::logic_error when the
// shell has not installed one.
std::shared_ptr<Korvel::App::ICustomizationManager> customizationManager();

}  // namespace Settings::Details
