#pragma once

#include "appshell/ISettingsManager.h"

#include <memory>

class QString;

namespace Korvel::App {

// A settings store kept in one INI file. Safe to call from several threads.
// Each setter writes the file at once and throws Korvel::Exception when the
// file can not be written; the value still reads back for this session.
// Observers hear a change after it is stored, on the writing thread.
class SettingsManager : public ISettingsManager {
public:
    explicit SettingsManager(const QString& filePath);
    ~SettingsManager() override;

    bool GetBool(const std::string& key, bool defaultValue) const override;
    void SetBool(const std::string& key, bool value) override;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;

    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;

    std::vector<std::uint8_t> GetBinary(const std::string& key,
                                        const std::vector<std::uint8_t>& defaultValue) const override;
    void SetBinary(const std::string& key, const std::vector<std::uint8_t>& value) override;

    void RegisterObserver(ISettingsManagerObserver* observer) override;
    void UnregisterObserver(ISettingsManagerObserver* observer) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::App
