#pragma once

#include <appshell/ILookAndFeelManager.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QString>

#include <string>

namespace PackageTest {

// A look and feel whose locale and theme the test turns.
class Look : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override { return theme; }
    std::string GetCurrentLocale() const override { return locale; }
    void setLocale(const std::string& value) {
        locale = value;
        NotifyLocaleChanged(value);
    }
    void setTheme(const std::string& value) {
        theme = value;
        NotifyThemeChanged(value);
    }
    std::string locale = "de_DE";
    std::string theme = "Dark";
};

// A translation file made by lrelease in `work`: `source` of the context
// "Package" becomes `text`.
QByteArray compiledTranslation(const QDir& work, const QString& source, const QString& text);

// A text of the context "Package" as the installed translations give it.
QString translated(const char* source);

}  // namespace PackageTest
