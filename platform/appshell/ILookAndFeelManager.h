#pragma once

#include <string>

namespace Korvel::App {

// The looks that the application can take; the shell supplies the manager.
class ILookAndFeelManager {
public:
    virtual ~ILookAndFeelManager() = default;
    // The name of the current look and feel.
    virtual std::string GetCurrentName() const = 0;
};

}  // namespace Korvel::App
