#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::App {

class ISettingsManagerObserver;

// A persistent store of typed values by key. A read returns the stored value
// or, when the key holds none, the default it is given.
class ISettingsManager {
public:
    // The product setting of the automatic update check, on by default.
    static const std::string KEY_AUTOUPDATE;
    static const bool DEFAULT_AUTOUPDATE;
    // The product setting that allows sending usage statistics; off until
    // the user turns it on.
    static const std::string KEY_STATISTICS;
    static const bool DEFAULT_STATISTICS;
    static const std::string KEY_PREFERRED_BROWSER;

    virtual ~ISettingsManager() = default;

    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;

    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;

    // UTF-8 text.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual std::vector<std::uint8_t> GetBinary(const std::string& key,
                                                const std::vector<std::uint8_t>& defaultValue) const = 0;
    virtual void SetBinary(const std::string& key, const std::vector<std::uint8_t>& value) = 0;

    // Observers hear every later change of a value; not owned. Registering
    // one twice or unregistering an unknown one does nothing.
    virtual void RegisterObserver(ISettingsManagerObserver* observer) = 0;
    virtual void UnregisterObserver(ISettingsManagerObserver* observer) = 0;
};

}  // namespace Korvel::App
