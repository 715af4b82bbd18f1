#pragma once

#include "appshell/ILookAndFeelManager.h"

#include <basekit/ioPath.h>

#include <memory>
#include <string>
#include <vector>

namespace Korvel::App {

// The look of the program: a theme name, a locale, and the translations of
// the domains for that locale, installed into the QApplication. The theme
// tag names the setting of themes that have variants; this look has none.
// GUI thread.
class LookAndFeelManager : public ILookAndFeelManager {
public:
    LookAndFeelManager(Korvel::ioPath resources, std::string themeTag, std::vector<std::string> domains,
                       std::vector<std::string> extraDomains);
    ~LookAndFeelManager() override;

    // Takes the locale (the system's for localeUnknown or an empty text) and
    // the theme, and installs "<resources>/translations/<domain>_<locale>.qm"
    // of each domain, or its English "<domain>_en_US.qm" when it has none for
    // the locale, in place of those of an earlier load.
    void Load(const std::string& locale, const std::string& theme);

    // The interface languages that the program ships: its own language,
    // English (en_US), and the locale of every "<domain>_<locale>.qm" of
    // the domains in the translations folder ("de" standing for de_DE);
    // sorted, each once.
    std::vector<std::string> GetAvailableLocales() const;

    std::string GetCurrentName() const override;
    std::string GetCurrentLocale() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::App
