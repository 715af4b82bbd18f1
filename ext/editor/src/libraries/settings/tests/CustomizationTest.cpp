#include "QtPrinting.h"

#include <settings/Customization.h>

#include <appshell/Application.h>
#include <appshell/ICustomizationManager.h>
#include <appshell/ILinksManager.h>
#include <appshell/ILookAndFeelManager.h>

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

class FakeCustomization : public Korvel::App::ICustomizationManager {
public:
    std::string GetOrganizationName() const override { return organization; }
    std::string GetProductName() const override { return localizedProduct; }
    std::string GetProductNonLocalizedName() const override { return product; }
    std::string GetProductNameWithOrganization() const override { return organization + " " + product; }
    std::string GetApplicationName() const override { return "app"; }
    std::string GetApplicationTitle() const override {
        ++titleRequests;
        return title;
    }
    std::string GetSupportEmailAddress() const override { return support; }
    std::string GetProjectFileExtension() const override { return "rmpj"; }
    void UpdateControls(QObject* root) const override { updated = root; }

    std::string organization = "Korvel";
    std::string product = "Reelmont";
    std::string localizedProduct = "Reelmont";
    std::string title = "Reelmont";
    std::string support;
    mutable int titleRequests = 0;
    mutable QObject* updated = nullptr;
};

class FakeLookAndFeel : public Korvel::App::ILookAndFeelManager {
public:
    std::string GetCurrentName() const override { return "Default"; }
    std::string GetCurrentLocale() const override { return locale; }

    std::string locale;
};

class FakeLinks : public Korvel::App::ILinksManager {
public:
    std::string GetLink(Korvel::URLKeys key) const override {
        return key == Korvel::URL_HOMEPAGE_YOUTUBE_DESCRIPTION ? "https://example.org/\xc3\xa9" : "";
    }
};

class CustomizationTest : public testing::Test {
protected:
    void SetUp() override {
        auto& application = Korvel::App::Application::instance();
        application.SetCustomizationManager(customization);
        application.SetLookAndFeel(lookAndFeel);
        application.SetLinksManager(std::make_shared<FakeLinks>());
    }
    void TearDown() override {
        auto& application = Korvel::App::Application::instance();
        application.SetCustomizationManager(nullptr);
        application.SetLookAndFeel(nullptr);
        application.SetLinksManager(nullptr);
    }

    std::shared_ptr<FakeCustomization> customization = std::make_shared<FakeCustomization>();
    std::shared_ptr<FakeLookAndFeel> lookAndFeel = std::make_shared<FakeLookAndFeel>();
};

TEST_F(CustomizationTest, ApplicationNameIsAskedOncePerLocale) {
    // The cache lives for the process: fresh locale names for every run.
    static int run = 0;
    const std::string first = "aa_" + std::to_string(++run);
    const std::string second = "bb_" + std::to_string(run);
    lookAndFeel->locale = first;
    customization->title = "Schnitt";
    EXPECT_EQ(Customization::applicationName(), QStringLiteral("Schnitt"));
    customization->title = "changed";
    EXPECT_EQ(Customization::applicationName(), QStringLiteral("Schnitt"));
    EXPECT_EQ(customization->titleRequests, 1);

    lookAndFeel->locale = second;
    EXPECT_EQ(Customization::applicationName(), QStringLiteral("changed"));
    EXPECT_EQ(customization->titleRequests, 2);

    lookAndFeel->locale = first;
    EXPECT_EQ(Customization::applicationName(), QStringLiteral("Schnitt"));
    EXPECT_EQ(customization->titleRequests, 2);
}

TEST_F(CustomizationTest, SupportMailDropsTheMailtoPrefix) {
    struct Case {
        std::string configured;
        QString link;
        QString mail;
    };
    const Case cases[] = {
        {"mailto:help@example.org", "mailto:help@example.org", "help@example.org"},
        {"help@example.org", "help@example.org", "help@example.org"},
        {"MAILTO:help@example.org", "MAILTO:help@example.org", "MAILTO:help@example.org"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        customization->support = c.configured;
        EXPECT_EQ(Customization::supportMailLink(), c.link) << c.configured;
        EXPECT_EQ(Customization::supportMail(), c.mail) << c.configured;
        EXPECT_EQ(Customization::hasSupportMail(), !c.configured.empty()) << c.configured;
    }
    Korvel::App::Application::instance().SetCustomizationManager(nullptr);
    EXPECT_FALSE(Customization::hasSupportMail()) << "without a customization";
}

TEST_F(CustomizationTest, FullNamesJoinOrganizationAndProduct) {
    struct Case {
        std::string organization;
        std::string product;
        std::string localized;
        QString full;
        QString fullLocalized;
    };
    const Case cases[] = {
        {"A", "B", "C", "A B", "A C"},
        {"", "B", "C", " B", " C"},
        {"50%1", "%2 \xc3\xa9", "%1", "50%1 %2 \u00e9", "50%1 %1"},
    };
    for (const auto& c : cases) {
        customization->organization = c.organization;
        customization->product = c.product;
        customization->localizedProduct = c.localized;
        EXPECT_EQ(Customization::productFullName(), c.full) << c.organization;
        EXPECT_EQ(Customization::productFullNameLocalized(), c.fullLocalized) << c.organization;
        EXPECT_EQ(Customization::organizationName(), QString::fromStdString(c.organization));
        EXPECT_EQ(Customization::productName(), QString::fromStdString(c.product));
        EXPECT_EQ(Customization::productNameLocalized(), QString::fromStdString(c.localized));
    }
}

TEST_F(CustomizationTest, HomepageLinkAndApply) {
    EXPECT_EQ(Customization::homepageYoutubeLocalized(), QStringLiteral("https://example.org/\u00e9"));
    QWidget widget;
    Customization::apply(&widget);
    EXPECT_EQ(customization->updated, &widget);
}

}  // namespace
