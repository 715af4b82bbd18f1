#include <appshell/ILookAndFeelManager.h>
#include <appshell/ISettingsManager.h>
#include <appshell/ISplash.h>

#include <gtest/gtest.h>

#include <regex>
#include <vector>

using Korvel::App::ILookAndFeelManager;
using Korvel::App::ISettingsManager;

TEST(InterfaceKeysTest, SettingsKeysAndDefaults) {
    EXPECT_EQ(ISettingsManager::KEY_AUTOUPDATE, "autoUpdate");
    EXPECT_TRUE(ISettingsManager::DEFAULT_AUTOUPDATE);
    EXPECT_EQ(ISettingsManager::KEY_STATISTICS, "sendStatistics");
    EXPECT_FALSE(ISettingsManager::DEFAULT_STATISTICS);
    EXPECT_EQ(ISettingsManager::KEY_PREFERRED_BROWSER, "PreferredBrowser");
    EXPECT_EQ(ILookAndFeelManager::locale, "locale");
    EXPECT_EQ(ILookAndFeelManager::localeUnknown, "unknown");
    EXPECT_EQ(ILookAndFeelManager::localeDefault, "unknown");
    EXPECT_EQ(ILookAndFeelManager::theme, "theme");
    EXPECT_EQ(ILookAndFeelManager::themeDefault, "Dark");
    EXPECT_EQ(ILookAndFeelManager::themeLight, "Light");
    EXPECT_EQ(ILookAndFeelManager::themeDark, "Dark");
    EXPECT_EQ(ILookAndFeelManager::ROOT, "resources");
    EXPECT_EQ(ILookAndFeelManager::LOCALES, "locales");
    EXPECT_EQ(ILookAndFeelManager::THEMES, "themes");
}

TEST(InterfaceKeysTest, LocaleCodesAreLanguageAndRegion) {
    const std::vector<std::string> codes = {
        ILookAndFeelManager::English, ILookAndFeelManager::Russian,     ILookAndFeelManager::Japanese,
        ILookAndFeelManager::Polish,  ILookAndFeelManager::Italian,     ILookAndFeelManager::German,
        ILookAndFeelManager::Turkish, ILookAndFeelManager::French,      ILookAndFeelManager::Spanish,
        ILookAndFeelManager::Dutch,   ILookAndFeelManager::Brazilian,   ILookAndFeelManager::SimpChinese,
        ILookAndFeelManager::Korean,  ILookAndFeelManager::TradChinese};
    const std::vector<std::string> expected = {"en_US", "ru_RU", "ja_JP", "pl_PL", "it_IT", "de_DE", "tr_TR",
                                               "fr_FR", "es_ES", "nl_NL", "pt_BR", "zh_CN", "ko_KR", "zh_TW"};
    EXPECT_EQ(codes, expected);
    for (const std::string& code : codes)
        EXPECT_TRUE(std::regex_match(code, std::regex("[a-z]{2}_[A-Z]{2}"))) << code;
}

TEST(InterfaceKeysTest, SplashShowsNothingInAnyOrder) {
    const auto splash = Korvel::App::CreateSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(dynamic_cast<Korvel::App::DummySplash*>(splash.get()), nullptr);
    splash->Hide();
    splash->Show();
    splash->Show();
    splash->Hide();
    EXPECT_NE(Korvel::App::CreateSplash(), splash);
}
