#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::App {

// A persistent store of typed values by key. A read returns the stored value
// or, when the key holds none, the default it is given.
class ISettingsManager {
public:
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
};

}  // namespace Korvel::App
