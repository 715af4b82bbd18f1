#include "appshell/ILookAndFeelManager.h"

#include "appshell/StyleSheets.h"

#include <QtCore/QLocale>

namespace Korvel::App {

const char* const ILookAndFeelManager::locale = "locale";
const char* const ILookAndFeelManager::theme = "theme";
const char* const ILookAndFeelManager::localeUnknown = "unknown";

std::string ILookAndFeelManager::GetCurrentLocale() const {
    return QLocale().name().toStdString();
}

std::string ILookAndFeelManager::GetStyleSheet() const {
    return OwnStyleSheet().toStdString();
}

}  // namespace Korvel::App
