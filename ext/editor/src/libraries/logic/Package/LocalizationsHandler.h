#pragma once

#include <memory>
#include <string>

namespace Korvel::App {
class ILookAndFeelManager;
}

namespace Package {

// Installs the translation files of the packages' translation folders for
// the look and feel's locale ("<locale>.qm", else "en_US.qm"), and again
// whenever the locale changes. GUI thread.
class LocalizationsHandler {
public:
    explicit LocalizationsHandler(const std::shared_ptr<Korvel::App::ILookAndFeelManager>& manager);
    ~LocalizationsHandler();

    // A folder already added is ignored; installs nothing.
    void addLocation(const std::string& folder);
    // Replaces the installed translations by those of every location.
    void update();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Package
