#include "SettingsSandbox.h"

#include <settings/Settings.h>

#include <appshell/Application.h>

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class SettingsTest : public testing::Test {
protected:
    QStringList storedKeys(const QString& file) const { return QSettings(file, QSettings::IniFormat).allKeys(); }

    SettingsSandbox sandbox;
};

QString movies(const char* rest) {
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QString::fromUtf8(rest);
}

QString music(const char* rest) {
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation) + QString::fromUtf8(rest);
}

struct BoolDefault {
    const char* name;
    std::function<bool()> get;
    bool expected;
};

TEST_F(SettingsTest, FreshStoreGivesTheBooleanDefaults) {
    const BoolDefault cases[] = {
        {"openOutputAfterExport", Settings::openOutputAfterExport, true},
        {"dontShowStartDialog", Settings::dontShowStartDialog, false},
        {"keepVideoAspect", Settings::keepVideoAspect, true},
        {"autoUpdate", Settings::autoUpdate, true},
        {"sendStatistics", Settings::sendStatistics, false},
        {"notificationsEnabled", Settings::notificationsEnabled, true},
        {"softwareOpengl", Settings::softwareOpengl, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.get(), c.expected) << c.name;
}

TEST_F(SettingsTest, SoftwareOpenglIsAProductSetting) {
    // Without the program's application object nothing restarts.
    Settings::setSoftwareOpengl(true);
    EXPECT_TRUE(Settings::softwareOpengl());
    EXPECT_TRUE(QSettings(sandbox.productStoreFile(), QSettings::IniFormat).value("softwareOpengl").toBool());
    EXPECT_FALSE(QSettings(sandbox.globalStoreFile(), QSettings::IniFormat).contains("softwareOpengl"));
}

struct TextDefault {
    const char* name;
    std::function<QString()> get;
    QString expected;
};

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

TEST_F(SettingsTest, FreshStoreGivesTheTextAndFolderDefaults) {
    const TextDefault cases[] = {
        {"exportPath", Settings::exportPath, movies("/Korvel Library")},
        {"projectPath", Settings::projectPath, movies("/Korvel Reelmont/Projects")},
        {"audioRecordPath", Settings::audioRecordPath, music("/Korvel Reelmont/Recorded Audio")},
        {"downloadableResourcesPath", Settings::downloadableResourcesPath, movies("/Korvel Reelmont/Media Content")},
        {"stabilizedFilePath", Settings::stabilizedFilePath, movies("/Korvel Reelmont/Stabilized")},
        {"lastAddMediaPath", Settings::lastAddMediaPath, ""},
        {"lastAddVideoPath", Settings::lastAddVideoPath, ""},
        {"lastAddImagePath", Settings::lastAddImagePath, ""},
        {"lastAddAudioPath", Settings::lastAddAudioPath, ""},
        {"lastAddDirectoryPath", Settings::lastAddDirectoryPath, ""},
        {"lastAddImageDirectoryPath", Settings::lastAddImageDirectoryPath, ""},
        {"lastTarget", Settings::lastTarget, ""},
        {"targetHistory", [] { return utf8(Settings::targetHistory()); }, ""},
        {"recentProjects", [] { return utf8(Settings::recentProjects()); }, ""},
        {"lastUsedPresetGroup", [] { return utf8(Settings::lastUsedPresetGroup()); }, ""},
        {"lastUsedPresetId", [] { return utf8(Settings::lastUsedPresetId()); }, ""},
        {"audioRecordFormat", [] { return utf8(Settings::audioRecordFormat()); }, "wav"},
        {"audioRecordCodec", [] { return utf8(Settings::audioRecordCodec()); }, "pcm_s16le"},
        {"freezedFileFormat", [] { return utf8(Settings::freezedFileFormat()); }, "png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.get(), c.expected) << c.name;
}

TEST_F(SettingsTest, FreshStoreGivesEmptyByteArraysAndLists) {
    const std::function<QByteArray()> bytes[] = {
        Settings::mainWindowGeometry,       Settings::mainWindowState,       Settings::splitterMainGeometry,
        Settings::splitterMainState,        Settings::splitterTopPanelGeometry, Settings::splitterTopPanelState,
    };
    for (const auto& get : bytes)
        EXPECT_TRUE(get().isEmpty());
    EXPECT_EQ(Settings::achievedTutorials(), QStringList());
    EXPECT_EQ(Settings::favoriteItems(QStringLiteral("Titles")), QStringList());
}

TEST_F(SettingsTest, FolderDefaultsAreNeverWrittenBack) {
    Settings::exportPath();
    Settings::projectPath();
    Settings::audioRecordPath();
    Settings::downloadableResourcesPath();
    Settings::stabilizedFilePath();
    EXPECT_EQ(storedKeys(sandbox.globalStoreFile()), QStringList());
    EXPECT_EQ(storedKeys(sandbox.productStoreFile()), QStringList());
}

TEST_F(SettingsTest, StoredFolderWinsOverTheDefault) {
    Settings::setProjectPath(QStringLiteral("/media/disk/Proj\u00e9cts"));
    EXPECT_EQ(Settings::projectPath(), QStringLiteral("/media/disk/Proj\u00e9cts"));
}

struct RoundTrip {
    const char* key;
    std::function<void()> set;
    std::function<bool()> readsBack;
};

TEST_F(SettingsTest, EverySetterStoresUnderItsKeyForItsGetter) {
    const QByteArray blob("\x00\x01geometry\xff", 11);
    const QString text = QStringLiteral("/home/\u00fcser/Films");
    const RoundTrip cases[] = {
        {"exportPath", [&] { Settings::setExportPath(text); }, [&] { return Settings::exportPath() == text; }},
        {"lastAddVideoPath", [&] { Settings::setLastAddVideoPath(text); },
         [&] { return Settings::lastAddVideoPath() == text; }},
        {"lastTarget", [&] { Settings::setLastTarget(text); }, [&] { return Settings::lastTarget() == text; }},
        {"lastAutoSave", [&] { Settings::setLastAutoSave(text); }, [&] { return Settings::lastAutoSave() == text; }},
        {"openOutputAfterExport", [] { Settings::setOpenOutputAfterExport(false); },
         [] { return !Settings::openOutputAfterExport(); }},
        {"dontShowStartDialog", [] { Settings::setDontShowStartDialog(true); },
         [] { return Settings::dontShowStartDialog(); }},
        {"lastUsedPresetId", [] { Settings::setLastUsedPresetId("youtube-1080"); },
         [] { return Settings::lastUsedPresetId() == "youtube-1080"; }},
        {"mainWindowGeometry", [&] { Settings::setMainWindowGeometry(blob); },
         [&] { return Settings::mainWindowGeometry() == blob; }},
        {"splitterTopPanelState", [&] { Settings::setSplitterTopPanelState(blob); },
         [&] { return Settings::splitterTopPanelState() == blob; }},
        {"freezedFileFormat", [] { Settings::setfreezedFileFormat("jpg"); },
         [] { return Settings::freezedFileFormat() == "jpg"; }},
        {"notificationsEnabled", [] { Settings::setNotificationsEnabled(false); },
         [] { return !Settings::notificationsEnabled(); }},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_TRUE(c.readsBack()) << c.key;
        EXPECT_TRUE(storedKeys(sandbox.globalStoreFile()).contains(QString::fromLatin1(c.key))) << c.key;
    }
}

TEST_F(SettingsTest, ProductKeysLiveOnlyInTheProductStore) {
    Settings::setCheckForUpdates(false);
    Settings::setSendStatistics(true);
    EXPECT_FALSE(Settings::autoUpdate());
    EXPECT_TRUE(Settings::sendStatistics());
    EXPECT_EQ(storedKeys(sandbox.globalStoreFile()), QStringList());
    EXPECT_EQ(storedKeys(sandbox.productStoreFile()),
              (QStringList{QStringLiteral("autoUpdate"), QStringLiteral("sendStatistics")}));
}

TEST_F(SettingsTest, StringListsReadBackAsWritten) {
    struct Case {
        const char* name;
        QStringList written;
        QStringList read;
    };
    const Case cases[] = {
        {"empty list", {}, {}},
        {"three names in order", {"intro", "timeline", "export"}, {"intro", "timeline", "export"}},
        {"empty middle element kept", {"a", "", "b"}, {"a", "", "b"}},
        {"separator inside an element splits it", {"a|#|b"}, {"a", "b"}},
    };
    for (const auto& c : cases) {
        Settings::setAchievedTutorials(c.written);
        EXPECT_EQ(Settings::achievedTutorials(), c.read) << c.name;
    }
}

TEST_F(SettingsTest, FavoritesOfEachCollectionAreSeparate) {
    Settings::setFavoriteItems(QStringLiteral("Titles"), {QStringLiteral("t1")});
    Settings::setFavoriteItems(QStringLiteral("titles"), {QStringLiteral("t2"), QStringLiteral("t3")});
    EXPECT_EQ(Settings::favoriteItems(QStringLiteral("Titles")), QStringList{QStringLiteral("t1")});
    EXPECT_EQ(Settings::favoriteItems(QStringLiteral("titles")),
              (QStringList{QStringLiteral("t2"), QStringLiteral("t3")}));
    EXPECT_EQ(Settings::favoriteItems(QStringLiteral("Effects")), QStringList());
    const QStringList keys = storedKeys(sandbox.globalStoreFile());
    EXPECT_TRUE(keys.contains(QStringLiteral("favorites_Titles")));
    EXPECT_TRUE(keys.contains(QStringLiteral("favorites_titles")));
}

TEST_F(SettingsTest, ProjectFiltersFollowTheCustomizedExtensions) {
    struct Case {
        const char* text;
        QStringList supported;
        QString extension;
        QString saveFilter;
        QString openFilter;
    };
    const Case cases[] = {
        {"rmpj", {"rmpj"}, "rmpj", "*.rmpj", "*.rmpj"},
        {"rmpj,rmpx", {"rmpj", "rmpx"}, "rmpj", "*.rmpj", "*.rmpj *.rmpx"},
        {",rmpx,rmpj", {"rmpx", "rmpj"}, "rmpx", "*.rmpx", "*.rmpx *.rmpj"},
        {"", {}, "", "*.", "*."},
    };
    for (const auto& c : cases) {
        sandbox.customize(QStringLiteral("ProjectFileExtension"), QString::fromLatin1(c.text));
        EXPECT_EQ(Settings::supportedProjectFileExtensions(), c.supported) << c.text;
        EXPECT_EQ(Settings::projectFileExtension(), c.extension) << c.text;
        EXPECT_EQ(Settings::projectFileSaveFilter(), c.saveFilter) << c.text;
        EXPECT_EQ(Settings::projectFileOpenFilter(), c.openFilter) << c.text;
    }
}

TEST_F(SettingsTest, NamesAndPackagePattern) {
    sandbox.customize(QStringLiteral("OrganizationName"), QStringLiteral("Acme"));
    sandbox.customize(QStringLiteral("ProductName"), QStringLiteral("Cutter"));
    EXPECT_EQ(Settings::productName(), QStringLiteral("Acme Cutter"));
    EXPECT_EQ(Settings::projectNameDefault(), QStringLiteral("New Project"));
    EXPECT_EQ(Settings::contentPackageExtension(), QStringLiteral("*.kpack"));
}

TEST(SettingsWithoutStores, CallsFailClearly) {
    EXPECT_THROW(Settings::keepVideoAspect(), std::logic_error);
    EXPECT_THROW(Settings::setSendStatistics(true), std::logic_error);
    EXPECT_THROW(Settings::projectFileExtension(), std::logic_error);
}

}  // namespace
