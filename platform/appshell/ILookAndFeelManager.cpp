#include "appshell/ILookAndFeelManager.h"

#include "appshell/StyleSheets.h"

#include <QtCore/QLocale>

namespace Korvel::App {

std::string ILookAndFeelManager::GetCurrentLocale() const {
    return QLocale().name().toStdString();
}

std::string ILookAndFeelManager::GetStyleSheet() const {
    return OwnStyleSheet().toStdString();
}

}  // namespace Korvel::App
