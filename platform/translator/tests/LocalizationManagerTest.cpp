#include <translator/LocalizationManager.h>

#include <gtest/gtest.h>

namespace {

using Korvel::Core::LocalizationManager;

// The manager is one per process: each case works on domains of its own.
TEST(LocalizationManagerTest, OnlyTheTextsOfRegisteredDomainsGoThroughTheTranslator) {
    auto& manager = LocalizationManager::Instance();
    EXPECT_FALSE(manager.IsDomainRegistered("first"));
    EXPECT_EQ(manager.Translate("first", "Open", "Menu"), "Open");

    manager.RegisterDomains([](const std::string& text, const std::string& context) { return context + ":" + text; },
                            {"first"});
    EXPECT_TRUE(manager.IsDomainRegistered("first"));
    EXPECT_FALSE(manager.IsDomainRegistered("second"));
    EXPECT_EQ(manager.Translate("first", "Open", "Menu"), "Menu:Open");
    EXPECT_EQ(manager.Translate("second", "Open", "Menu"), "Open");
    EXPECT_EQ(manager.Translate("", "Open", "Menu"), "Open");
}

TEST(LocalizationManagerTest, ALaterRegistrationKeepsTheDomainsAndTranslatesAllWithTheNewTranslator) {
    auto& manager = LocalizationManager::Instance();
    manager.RegisterDomains([](const std::string& text, const std::string&) { return "old " + text; }, {"kept"});
    manager.RegisterDomains([](const std::string& text, const std::string&) { return "new " + text; },
                            {"added", "kept"});
    EXPECT_TRUE(manager.IsDomainRegistered("kept"));
    EXPECT_TRUE(manager.IsDomainRegistered("added"));
    EXPECT_EQ(manager.Translate("kept", "Cut", ""), "new Cut");
    EXPECT_EQ(manager.Translate("added", "Cut", ""), "new Cut");
}

}  // namespace
