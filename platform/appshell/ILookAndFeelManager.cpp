#include "appshell/ILookAndFeelManager.h"

#include <QtCore/QLocale>

namespace Korvel::App {

std::string ILookAndFeelManager::GetCurrentLocale() const {
    return QLocale().name().toStdString();
}

}  // namespace Korvel::App
