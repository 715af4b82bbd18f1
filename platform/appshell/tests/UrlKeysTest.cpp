#include <appshell/UrlKeys.h>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

TEST(UrlKeysTest, EveryKeyHasItsOwnTextAndTheValuesRunFromOneWithoutGaps) {
    std::set<std::string> texts;
    int expected = 1;
    for (const auto& [key, text] : Korvel::g_UrlKeysMap) {
        EXPECT_EQ(static_cast<int>(key), expected) << text;
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(texts.insert(text).second) << "shared text " << text;
        ++expected;
    }
    EXPECT_EQ(Korvel::g_UrlKeysMap.size(), 46u);
}

TEST(UrlKeysTest, ValuesConvertToTheirKeyTexts) {
    const std::pair<Korvel::URLKeys, const char*> rows[] = {
        {Korvel::URL_INTEL_INSTALL_RSSDK, "INTEL_INSTALL_RSSDK_URL_rssdk"},
        {Korvel::URL_AUDIOBLOCKS, "AUDIOBLOCKS_URL_other_import"},
        {Korvel::URL_COLLECTION_PROMO_FEED, "COLLECTION_PROMO_FEED"},
        {Korvel::URL_GET_LAME, "GET_LAME_URL"},
        {Korvel::URL_CONTACT_SUPPORT_MENU, "CONTACT_SUPPORT_menu"},
        {Korvel::URL_GET_MORE_SOFTWARE_MENU, "GET_MORE_SOFTWARE_URL_menu"},
        {Korvel::URL_HOMEPAGE_YOUTUBE_DESCRIPTION, "HOMEPAGE_URL_youtube_description"},
        {Korvel::URL_REVIEW_FOR_APPSTORE, "REVIEW_FOR_APPSTORE_URL"},
    };
    for (const auto& [key, text] : rows)
        EXPECT_EQ(Korvel::g_UrlKeysMap.at(key), text);
}

TEST(UrlKeysTest, AValueOutsideTheTableHasNoText) {
    EXPECT_THROW(Korvel::g_UrlKeysMap.at(static_cast<Korvel::URLKeys>(0)), std::out_of_range);
    EXPECT_THROW(Korvel::g_UrlKeysMap.at(static_cast<Korvel::URLKeys>(Korvel::URL_REVIEW_FOR_APPSTORE + 1)),
                 std::out_of_range);
}

}  // namespace
