#pragma once

#include <string>
#include <vector>

namespace Korvel::App {

class ILookAndFeelObserver;

// The looks that the application can take; the shell supplies the manager.
class ILookAndFeelManager {
public:
    // Names of the look-and-feel resources.
    static const std::string ROOT;
    static const std::string LOCALES;
    static const std::string THEMES;
    // Settings keys of the chosen locale and theme, the locale value that
    // stands for none chosen yet, and the themes.
    static const std::string locale;
    static const std::string localeUnknown;
    static const std::string localeDefault;
    static const std::string theme;
    static const std::string themeDefault;
    static const std::string themeLight;
    static const std::string themeDark;
    // The interface locales, language_REGION.
    static const std::string English;
    static const std::string Russian;
    static const std::string Japanese;
    static const std::string Polish;
    static const std::string Italian;
    static const std::string German;
    static const std::string Turkish;
    static const std::string French;
    static const std::string Spanish;
    static const std::string Dutch;
    static const std::string Brazilian;
    static const std::string SimpChinese;
    static const std::string Korean;
    static const std::string TradChinese;

    virtual ~ILookAndFeelManager() = default;
    // The name of the current look and feel.
    virtual std::string GetCurrentName() const = 0;
    // The locale of the interface language, such as "de_DE"; by default the
    // default locale of the process.
    virtual std::string GetCurrentLocale() const;
    // The application style sheet of the look; by default the program's own
    // sheets (StyleSheets.h).
    virtual std::string GetStyleSheet() const;

    // Observers hear later changes of the locale and the theme, on the GUI
    // thread; not owned. Repeats and unknown observers are ignored.
    void RegisterObserver(ILookAndFeelObserver* observer);
    void UnregisterObserver(ILookAndFeelObserver* observer);

protected:
    void NotifyLocaleChanged(const std::string& locale);
    void NotifyThemeChanged(const std::string& theme);

private:
    std::vector<ILookAndFeelObserver*> observers_;
};

}  // namespace Korvel::App
