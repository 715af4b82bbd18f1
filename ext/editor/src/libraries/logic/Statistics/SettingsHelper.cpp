#include "logic/Statistics/SettingsHelper.h"

#include "logic/Statistics/TrackingHelper.h"

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>
#include <appshell/ISettingsManager.h>
#include <settings/Settings.h>

namespace Statistics {

namespace {

// Each store once: the global one and, when it is another, the product's.
template <class F>
void forEachStore(F f) {
    auto& application = Korvel::App::Application::instance();
    const auto global = application.GetSettingsManager();
    const auto product = application.GetProductSettingsManager();
    if (global)
        f(*global);
    if (product && product != global)
        f(*product);
}

}  // namespace

Controller::SettingsHelper::SettingsHelper(Controller* controller)
    : controller_(controller),
      scheduler_(this, &SettingsHelper::maybeTrackSettings, 0),
      locale_(currentLocale()),
      autoUpdate_(Settings::autoUpdate()),
      showNewProjectDialog_(!Settings::dontShowStartDialog()),
      sendStatistics_(Settings::sendStatistics()) {
    forEachStore([this](Korvel::App::ISettingsManager& store) { store.RegisterObserver(this); });
}

Controller::SettingsHelper::~SettingsHelper() {
    forEachStore([this](Korvel::App::ISettingsManager& store) { store.UnregisterObserver(this); });
}

std::string Controller::SettingsHelper::currentLocale() {
    const auto lookAndFeel = Korvel::App::Application::instance().GetLookAndFeel();
    return lookAndFeel ? lookAndFeel->GetCurrentLocale() : std::string();
}

// Any flag may be one of the watched preferences; the look decides.
void Controller::SettingsHelper::SettingChangedBool(const std::string&, bool, bool) {
    scheduler_.schedule();
}

void Controller::SettingsHelper::SettingChangedString(const std::string& key, const std::string&, const std::string&) {
    if (key == Korvel::App::ILookAndFeelManager::locale)
        scheduler_.schedule();
}

void Controller::SettingsHelper::SettingChangedInt(const std::string&, std::int32_t, std::int32_t) {}

void Controller::SettingsHelper::SettingChangedByteArray(const std::string&, const std::vector<std::uint8_t>&,
                                                         const std::vector<std::uint8_t>&) {}

void Controller::SettingsHelper::SettingChangedInt64(const std::string&, std::int64_t, std::int64_t) {}

void Controller::SettingsHelper::SettingChangedDouble(const std::string&, double, double) {}

void Controller::SettingsHelper::maybeTrackSettings() {
    const std::string locale = currentLocale();
    const bool autoUpdate = Settings::autoUpdate();
    const bool showNewProjectDialog = !Settings::dontShowStartDialog();
    if (locale == locale_ && autoUpdate == autoUpdate_ && showNewProjectDialog == showNewProjectDialog_)
        return;
    locale_ = locale;
    autoUpdate_ = autoUpdate;
    showNewProjectDialog_ = showNewProjectDialog;
    controller_->tracking().settings();
}

}  // namespace Statistics
