#pragma once

#include <logic/Statistics/Controller.h>

#include <appshell/ISettingsManagerObserver.h>
#include <util/Scheduler.h>

#include <string>

namespace Statistics {

// Follows the preferences that the usage events report: the interface
// locale, the automatic update check and the start dialog. A burst of
// changes is looked at once, from the event loop; only a real difference
// from the values seen before is reported.
class Controller::SettingsHelper : public Korvel::App::ISettingsManagerObserver {
public:
    explicit SettingsHelper(Controller* controller);
    ~SettingsHelper() override;

    void SettingChangedBool(const std::string& key, bool value, bool old) override;
    void SettingChangedInt(const std::string& key, std::int32_t value, std::int32_t old) override;
    void SettingChangedString(const std::string& key, const std::string& value, const std::string& old) override;
    void SettingChangedByteArray(const std::string& key, const std::vector<std::uint8_t>& value,
                                 const std::vector<std::uint8_t>& old) override;
    void SettingChangedInt64(const std::string& key, std::int64_t value, std::int64_t old) override;
    void SettingChangedDouble(const std::string& key, double value, double old) override;

    const std::string& locale() const { return locale_; }
    bool autoUpdate() const { return autoUpdate_; }
    bool showNewProjectDialog() const { return showNewProjectDialog_; }
    bool sendStatistics() const { return sendStatistics_; }

    // The look and feel's locale; empty without one.
    static std::string currentLocale();

private:
    void maybeTrackSettings();

    Controller* controller_;
    Korvel::Util::Scheduler<SettingsHelper> scheduler_;
    std::string locale_;
    bool autoUpdate_;
    bool showNewProjectDialog_;
    bool sendStatistics_;
};

}  // namespace Statistics
