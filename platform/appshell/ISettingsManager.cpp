#include "appshell/ISettingsManager.h"

namespace Korvel::App {

const std::string ISettingsManager::KEY_AUTOUPDATE = "autoUpdate";
const bool ISettingsManager::DEFAULT_AUTOUPDATE = true;
const std::string ISettingsManager::KEY_STATISTICS = "sendStatistics";
const bool ISettingsManager::DEFAULT_STATISTICS = false;
const std::string ISettingsManager::KEY_PREFERRED_BROWSER = "PreferredBrowser";

}  // namespace Korvel::App
