#include "appshell/ILookAndFeelManager.h"

#include "appshell/ILookAndFeelObserver.h"
#include "appshell/StyleSheets.h"

#include <QtCore/QLocale>

#include <algorithm>

namespace Korvel::App {

const std::string ILookAndFeelManager::ROOT = "resources";
const std::string ILookAndFeelManager::LOCALES = "locales";
const std::string ILookAndFeelManager::THEMES = "themes";
const std::string ILookAndFeelManager::locale = "locale";
const std::string ILookAndFeelManager::localeUnknown = "unknown";
const std::string ILookAndFeelManager::localeDefault = "unknown";
const std::string ILookAndFeelManager::theme = "theme";
const std::string ILookAndFeelManager::themeDefault = "Dark";
const std::string ILookAndFeelManager::themeLight = "Light";
const std::string ILookAndFeelManager::themeDark = "Dark";
const std::string ILookAndFeelManager::English = "en_US";
const std::string ILookAndFeelManager::Russian = "ru_RU";
const std::string ILookAndFeelManager::Japanese = "ja_JP";
const std::string ILookAndFeelManager::Polish = "pl_PL";
const std::string ILookAndFeelManager::Italian = "it_IT";
const std::string ILookAndFeelManager::German = "de_DE";
const std::string ILookAndFeelManager::Turkish = "tr_TR";
const std::string ILookAndFeelManager::French = "fr_FR";
const std::string ILookAndFeelManager::Spanish = "es_ES";
const std::string ILookAndFeelManager::Dutch = "nl_NL";
const std::string ILookAndFeelManager::Brazilian = "pt_BR";
const std::string ILookAndFeelManager::SimpChinese = "zh_CN";
const std::string ILookAndFeelManager::Korean = "ko_KR";
const std::string ILookAndFeelManager::TradChinese = "zh_TW";

std::string ILookAndFeelManager::GetCurrentLocale() const {
    return QLocale().name().toStdString();
}

std::string ILookAndFeelManager::GetStyleSheet() const {
    return OwnStyleSheet().toStdString();
}

void ILookAndFeelManager::RegisterObserver(ILookAndFeelObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void ILookAndFeelManager::UnregisterObserver(ILookAndFeelObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void ILookAndFeelManager::NotifyLocaleChanged(const std::string& locale) {
    for (ILookAndFeelObserver* observer : std::vector<ILookAndFeelObserver*>(observers_))
        observer->OnLocaleChanged(locale);
}

void ILookAndFeelManager::NotifyThemeChanged(const std::string& theme) {
    for (ILookAndFeelObserver* observer : std::vector<ILookAndFeelObserver*>(observers_))
        observer->OnThemeChanged(theme);
}

}  // namespace Korvel::App
