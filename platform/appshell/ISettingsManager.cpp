#include "appshell/ISettingsManager.h"

namespace Korvel::App {

const std::string ISettingsManager::KEY_STATISTICS = "sendStatistics";
const bool ISettingsManager::DEFAULT_STATISTICS = false;

}  // namespace Korvel::App
