#include <appshell/CustomizationManager.h>
#include <appshell/LinksManager.h>

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Korvel::App::CustomizationManager;
using Korvel::App::LinksManager;

class CustomizationManagerTest : public testing::Test {
protected:
    void SetUp() override {
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    QString file() const { return dir.filePath(QString::fromLatin1(CustomizationManager::fileName)); }

    void write(const QString& key, const QString& value) {
        QSettings settings(file(), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    QTemporaryDir dir;
    QLocale previousLocale;
};

TEST_F(CustomizationManagerTest, MissingFileGivesTheProductsOwnNames) {
    CustomizationManager manager(file());
    EXPECT_EQ(manager.GetOrganizationName(), "Korvel");
    EXPECT_EQ(manager.GetProductNonLocalizedName(), "Reelmont");
    EXPECT_EQ(manager.GetProductName(), "Reelmont");
    EXPECT_EQ(manager.GetProductNameWithOrganization(), "Korvel Reelmont");
    EXPECT_EQ(manager.GetApplicationTitle(), "Korvel Reelmont");
    EXPECT_EQ(manager.GetProjectFileExtension(), "rmpj");
    EXPECT_EQ(manager.GetSupportEmailAddress(), "");
}

TEST_F(CustomizationManagerTest, FileValuesReplaceTheDefaults) {
    write(QStringLiteral("Product/OrganizationName"), QStringLiteral("Acme"));
    write(QStringLiteral("Product/ProductName"), QStringLiteral("Cutter"));
    write(QStringLiteral("Product/SupportEmail"), QStringLiteral("mailto:help@example.org"));
    write(QStringLiteral("Product/ProjectFileExtension"), QStringLiteral("cut,cutx"));
    CustomizationManager manager(file());
    EXPECT_EQ(manager.GetOrganizationName(), "Acme");
    EXPECT_EQ(manager.GetProductNameWithOrganization(), "Acme Cutter");
    EXPECT_EQ(manager.GetSupportEmailAddress(), "mailto:help@example.org");
    EXPECT_EQ(manager.GetProjectFileExtension(), "cut,cutx");
}

TEST_F(CustomizationManagerTest, FurtherTextsComeFromTheFileOrTheirDefault) {
    write(QStringLiteral("Product/YoutubeClientId"), QStringLiteral("own-client"));
    CustomizationManager manager(file());
    EXPECT_EQ(manager.GetText("YoutubeClientId", "built-in"), "own-client");
    EXPECT_EQ(manager.GetText("YoutubeRedirectPort", "57256"), "57256");
}

TEST_F(CustomizationManagerTest, LocalizedTextsFollowTheDefaultLocale) {
    write(QStringLiteral("Product/ProductName"), QStringLiteral("Cutter"));
    write(QStringLiteral("Product/ProductName_de"), QStringLiteral("Schnitt"));
    write(QStringLiteral("Product/ApplicationTitle_de_DE"), QStringLiteral("Schnitt Titel"));
    CustomizationManager manager(file());
    EXPECT_EQ(manager.GetProductName(), "Schnitt");
    EXPECT_EQ(manager.GetProductNonLocalizedName(), "Cutter");
    EXPECT_EQ(manager.GetApplicationTitle(), "Schnitt Titel");

    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    EXPECT_EQ(manager.GetProductName(), "Cutter");
}

TEST_F(CustomizationManagerTest, SetLocaleOverridesTheDefaultLocale) {
    write(QStringLiteral("Product/ProductName"), QStringLiteral("Cutter"));
    write(QStringLiteral("Product/ProductName_fr"), QStringLiteral("Coupe"));
    CustomizationManager manager(file());
    manager.SetCurrentLocale("fr_FR");
    EXPECT_EQ(manager.GetProductName(), "Coupe");
}

TEST_F(CustomizationManagerTest, InstanceAndStoreNamesComeFromTheFileOrTheNames) {
    {
        CustomizationManager manager(file());
        EXPECT_EQ(manager.GetSingleInstanceId(), "KorvelReelmont");
        EXPECT_EQ(manager.GetApplicationSettingsId(), "Korvel/Global");
        EXPECT_EQ(manager.GetProductSettingsId(), "Korvel/Reelmont");
    }
    write(QStringLiteral("Product/SingleInstanceId"), QStringLiteral("cutter-one"));
    write(QStringLiteral("Product/ProductSettingsId"), QString());
    CustomizationManager manager(file());
    EXPECT_EQ(manager.GetSingleInstanceId(), "cutter-one");
    EXPECT_EQ(manager.GetProductSettingsId(), "");
}

TEST_F(CustomizationManagerTest, UpdateControlsFillsTheNamesIntoTexts) {
    write(QStringLiteral("Product/OrganizationName"), QStringLiteral("Acme"));
    write(QStringLiteral("Product/ProductName"), QStringLiteral("Cutter"));
    QObject root;
    root.setProperty("windowTitle", QStringLiteral("%PRODUCT% by %ORGANIZATION%"));
    auto* child = new QObject(&root);
    child->setProperty("text", QStringLiteral("About %PRODUCT%"));
    auto* number = new QObject(&root);
    number->setProperty("text", 5);

    CustomizationManager(file()).UpdateControls(&root);
    EXPECT_EQ(root.property("windowTitle").toString(), QStringLiteral("Cutter by Acme"));
    EXPECT_EQ(child->property("text").toString(), QStringLiteral("About Cutter"));
    EXPECT_EQ(number->property("text").toInt(), 5);
    CustomizationManager(file()).UpdateControls(nullptr);
}

TEST_F(CustomizationManagerTest, LinksAreReadByKeyText) {
    write(QStringLiteral("Links/HOMEPAGE_URL_youtube_description"), QStringLiteral("https://example.org/home"));
    LinksManager links(file());
    EXPECT_EQ(links.GetLink(Korvel::URL_HOMEPAGE_YOUTUBE_DESCRIPTION), "https://example.org/home");
    EXPECT_EQ(links.GetLink(Korvel::URL_GET_LAME), "");
    EXPECT_EQ(links.GetLink(static_cast<Korvel::URLKeys>(3)), "");
}

TEST_F(CustomizationManagerTest, OnlyWebAndMailLinksOfTheCustomizationOpen) {
    // Neither a missing link nor a local file nor a script opens.
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "http:///no-host"}) {
        write(QStringLiteral("Links/USER_GUIDE_URL_newprojectdialog"), QString::fromLatin1(link));
        EXPECT_FALSE(LinksManager(file()).OpenLink("USER_GUIDE_URL_newprojectdialog")) << link;
    }
    EXPECT_FALSE(LinksManager(file()).OpenLink("NO_SUCH_KEY"));
}

}  // namespace
