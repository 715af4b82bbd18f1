#include <appshell/ISettingsManagerObserver.h>
#include <appshell/SettingsManager.h>
#include <basekit/Exception.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Korvel::App::SettingsManager;

class SettingsManagerTest : public testing::Test {
protected:
    QString file() const { return dir.filePath(QStringLiteral("store.ini")); }

    QTemporaryDir dir;
};

TEST_F(SettingsManagerTest, FreshStoreGivesTheDefaults) {
    SettingsManager store(file());
    EXPECT_TRUE(store.GetBool("flag", true));
    EXPECT_FALSE(store.GetBool("flag", false));
    EXPECT_EQ(store.GetInt("count", -7), -7);
    EXPECT_EQ(store.GetString("name", "fallback"), "fallback");
    EXPECT_EQ(store.GetBinary("blob", {1, 2}), (std::vector<std::uint8_t>{1, 2}));
}

TEST_F(SettingsManagerTest, ValuesSurviveANewStoreOnTheSameFile) {
    const std::vector<std::uint8_t> bytes = {0, 255, 10, 0, 64};
    const std::string text = "Caf\xc3\xa9 |#| \xe2\x82\xac";
    {
        SettingsManager store(file());
        store.SetBool("flag", false);
        store.SetInt("count", -123456);
        store.SetString("name", text);
        store.SetString("empty", "");
        store.SetBinary("blob", bytes);
    }
    SettingsManager store(file());
    EXPECT_FALSE(store.GetBool("flag", true));
    EXPECT_EQ(store.GetInt("count", 0), -123456);
    EXPECT_EQ(store.GetString("name", ""), text);
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetBinary("blob", {}), bytes);
}

TEST_F(SettingsManagerTest, TextThatIsNoNumberReadsAsTheDefault) {
    SettingsManager store(file());
    store.SetString("count", "many");
    EXPECT_EQ(store.GetInt("count", 42), 42);
}

TEST_F(SettingsManagerTest, WritesOnlyTheKeyItIsGiven) {
    SettingsManager store(file());
    store.SetBool("written", true);
    QSettings raw(file(), QSettings::IniFormat);
    EXPECT_EQ(raw.allKeys(), QStringList{QStringLiteral("written")});
}

TEST_F(SettingsManagerTest, AFailedSaveThrowsAndTheValueStaysForTheSession) {
    // A folder where the file should be: nothing can be written there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("store.ini")));
    SettingsManager store(file());
    try {
        store.SetInt("count", 5);
        FAIL() << "a save into a folder must throw";
    } catch (const Korvel::Exception& error) {
        EXPECT_NE(std::string(error.what()).find("Can not save the settings to"), std::string::npos) << error.what();
    }
    EXPECT_EQ(store.GetInt("count", 0), 5);
}

// Writes down every change it hears as "key: old -> new".
class ChangeLog : public Korvel::App::ISettingsManagerObserver {
public:
    void SettingChangedBool(const std::string& key, bool value, bool old) override {
        log(key, old ? "true" : "false", value ? "true" : "false");
    }
    void SettingChangedInt(const std::string& key, std::int32_t value, std::int32_t old) override {
        log(key, std::to_string(old), std::to_string(value));
    }
    void SettingChangedString(const std::string& key, const std::string& value, const std::string& old) override {
        log(key, old, value);
    }
    void SettingChangedByteArray(const std::string& key, const std::vector<std::uint8_t>& value,
                                 const std::vector<std::uint8_t>& old) override {
        log(key, std::to_string(old.size()) + " bytes", std::to_string(value.size()) + " bytes");
    }
    void SettingChangedInt64(const std::string&, std::int64_t, std::int64_t) override { entries.push_back("int64"); }
    void SettingChangedDouble(const std::string&, double, double) override { entries.push_back("double"); }

    std::vector<std::string> entries;

private:
    void log(const std::string& key, const std::string& old, const std::string& value) {
        entries.push_back(key + ": " + old + " -> " + value);
    }
};

TEST_F(SettingsManagerTest, ObserversHearChangedValuesOnly) {
    SettingsManager store(file());
    store.SetBool("kept", true);
    ChangeLog log;
    store.RegisterObserver(&log);
    store.RegisterObserver(&log);
    store.SetBool("kept", true);
    store.SetBool("flag", true);
    store.SetBool("flag", false);
    store.SetInt("count", 3);
    store.SetInt("count", 3);
    store.SetString("name", "a");
    store.SetString("name", "b");
    store.SetBinary("blob", {1, 2});
    store.UnregisterObserver(&log);
    store.SetBool("flag", true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"flag: false -> true", "flag: true -> false", "count: 0 -> 3",
                                                     "name:  -> a", "name: a -> b", "blob: 0 bytes -> 2 bytes"}));
}

}  // namespace
