#pragma once

#include <string>

namespace Korvel::App {

// The looks that the application can take; the shell supplies the manager.
class ILookAndFeelManager {
public:
    // Settings keys of the chosen locale and theme, and the locale value
    // that stands for none chosen yet.
    static const char* const locale;
    static const char* const theme;
    static const char* const localeUnknown;

    virtual ~ILookAndFeelManager() = default;
    // The name of the current look and feel.
    virtual std::string GetCurrentName() const = 0;
    // The locale of the interface language, such as "de_DE"; by default the
    // default locale of the process.
    virtual std::string GetCurrentLocale() const;
    // The application style sheet of the look; by default the program's own
    // sheets (StyleSheets.h).
    virtual std::string GetStyleSheet() const;
};

}  // namespace Korvel::App
