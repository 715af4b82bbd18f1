#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::App {

// Hears the changes of a settings store: one call per written value that
// differs from the one stored before, with the new and the old value, on
// the thread that wrote it.
class ISettingsManagerObserver {
public:
    virtual void SettingChangedBool(const std::string& key, bool value, bool old) = 0;
    virtual void SettingChangedInt(const std::string& key, std::int32_t value, std::int32_t old) = 0;
    virtual void SettingChangedString(const std::string& key, const std::string& value, const std::string& old) = 0;
    virtual void SettingChangedByteArray(const std::string& key, const std::vector<std::uint8_t>& value,
                                         const std::vector<std::uint8_t>& old) = 0;
    virtual void SettingChangedInt64(const std::string& key, std::int64_t value, std::int64_t old) = 0;
    virtual void SettingChangedDouble(const std::string& key, double value, double old) = 0;
    virtual ~ISettingsManagerObserver() = default;
};

}  // namespace Korvel::App
