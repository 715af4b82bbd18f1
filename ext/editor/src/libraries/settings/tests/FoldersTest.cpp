#include "SettingsSandbox.h"

#include <settings/Folders.h>

#include <appshell/Application.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QFont>

#include <gtest/gtest.h>

namespace {

class FoldersTest : public testing::Test {
protected:
    QString resources() const {
        return QString::fromStdString(Korvel::App::Application::instance().GetPathToResources().string());
    }

    SettingsSandbox sandbox;
};

TEST_F(FoldersTest, DefaultFoldersAreCleanAndInsideTheProductFolder) {
    const QString folders[] = {Settings::defaultProjectPath(), Settings::defaultAudioRecordPath(),
                               Settings::defaultStabilizedFilePath(), Settings::defaultDownloadableResourcesPath(),
                               Settings::defaultKorvelLibraryPath()};
    for (const QString& folder : folders) {
        EXPECT_TRUE(QFileInfo(folder).isAbsolute()) << folder.toStdString();
        EXPECT_EQ(folder, QDir::cleanPath(folder)) << folder.toStdString();
    }
    EXPECT_TRUE(Settings::defaultProjectPath().endsWith(QStringLiteral("/Korvel Reelmont/Projects")));
    EXPECT_TRUE(Settings::defaultAudioRecordPath().endsWith(QStringLiteral("/Korvel Reelmont/Recorded Audio")));
    EXPECT_TRUE(Settings::defaultKorvelLibraryPath().endsWith(QStringLiteral("/Korvel Library")));
}

TEST_F(FoldersTest, ResourceFilesAreAbsoluteInsideTheResourcesFolder) {
    struct Case {
        std::string path;
        const char* relative;
    };
    const Case cases[] = {
        {Settings::presetFilePath(), "/Presets-utf8-reelmont.json"},
        {Settings::presetOrderFilePath(), "/PresetsOrder-utf8-reelmont.json"},
        {Settings::transitionPreviewImageAPath(), "/resources/samples/transitionPreview1.png"},
        {Settings::transitionPreviewImageBPath(), "/resources/samples/transitionPreview2.png"},
        {Settings::titlePreviewImagePath(), "/resources/samples/titlePreview.png"},
        {Settings::calloutPreviewImagePath(), "/resources/samples/calloutPreview.png"},
        {Settings::effectPreviewImagePath(), "/resources/samples/effectPreview.png"},
        {Settings::audioPreviewImagePath(), "/resources/samples/audioPlayerPreview.png"},
        {Settings::panZoomPreviewImagePath(), "/resources/samples/panZoomPreview.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromStdString(c.path), resources() + QString::fromLatin1(c.relative)) << c.relative;
}

TEST_F(FoldersTest, StockFoldersAndNotificationSounds) {
    EXPECT_EQ(Settings::stockTitlesSvgPath(), resources() + "/resources/samples/stock/titles/");
    EXPECT_EQ(Settings::flyingObjectsPath(), resources() + "/resources/samples/stock/flyingObjects/");
    EXPECT_EQ(Settings::stockMusicPath(), QStringLiteral("/Music Library/"));

    const QString sounds = resources() + "/resources/samples/notifications/";
    EXPECT_EQ(Settings::notificationFile(Settings::ExportFinished), sounds + "finish.wav");
    EXPECT_EQ(Settings::notificationFile(Settings::ExportFailed), sounds + "error.wav");
    EXPECT_EQ(Settings::notificationFile(static_cast<Settings::Notifications>(2)), sounds);
}

TEST_F(FoldersTest, SharedDataFoldersNameTheCustomizedOrganizationAndApplication) {
    sandbox.customize(QStringLiteral("OrganizationName"), QStringLiteral("Acme"));
    sandbox.customize(QStringLiteral("ApplicationName"), QStringLiteral("Cutter"));
    EXPECT_TRUE(Settings::userOverlaysPath().endsWith(QStringLiteral("/Acme/SharedData/Cutter/UserOverlays/")));
    EXPECT_TRUE(Settings::packageDeploymentPath().endsWith(QStringLiteral("/Acme/SharedData/Cutter/Packages/")));
}

TEST_F(FoldersTest, CountDownPictureAndFont) {
    EXPECT_EQ(Settings::countDownImagePath(), QStringLiteral(":/icons/Player/countdownPad.png"));
    const QFont font = Settings::countFiguresDownFont();
    EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(font.pointSize(), 60);
    EXPECT_FALSE(font.italic());
}

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

TEST_F(FoldersTest, RecordingNamesCountOnFromTheHighestRecording) {
    struct Case {
        const char* name;
        QStringList existing;
        int expected;
    };
    const Case cases[] = {
        {"empty folder", {}, 1},
        {"numbers 3 and 10", {"Rec-3-2020.01.01-10.00.00.wav", "Rec-10-2020.01.02-10.00.00.wav"}, 11},
        {"names of another form are ignored", {"Rec-40.wav", "Rec-50-x.wav", "Take-7-a-b.wav"}, 1},
    };
    int round = 0;
    for (const auto& c : cases) {
        const QString folder = sandbox.makeFolder(QStringLiteral("rec%1").arg(round++));
        for (const QString& name : c.existing)
            QFile(folder + "/" + name).open(QIODevice::WriteOnly);
        Settings::setAudioRecordPath(folder);
        const QString path = Settings::generateAudioRecordFilePath();
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder) << c.name;
        EXPECT_TRUE(fileName(path).startsWith(QStringLiteral("Rec-%1-").arg(c.expected)))
            << c.name << ": " << path.toStdString();
    }
}

TEST_F(FoldersTest, RecordingNameCarriesTheLocalTimeAndTheLowerCasedFormat) {
    Settings::setAudioRecordPath(sandbox.makeFolder(QStringLiteral("rec")));
    Settings::setAudioRecordFormat("WAV");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString name = fileName(Settings::generateAudioRecordFilePath());
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    const QRegularExpression form(QStringLiteral("^Rec-1-(\\d{4}\\.\\d{2}\\.\\d{2}-\\d{2}\\.\\d{2}\\.\\d{2})\\.wav$"));
    const auto match = form.match(name);
    ASSERT_TRUE(match.hasMatch()) << name.toStdString();
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy.MM.dd-HH.mm.ss"));
    EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
    EXPECT_LE(stamp, after);
}

TEST_F(FoldersTest, RecordingInAMissingFolderIsNumberOne) {
    Settings::setAudioRecordPath(sandbox.makeFolder(QStringLiteral("x")) + QStringLiteral("/missing"));
    EXPECT_TRUE(fileName(Settings::generateAudioRecordFilePath()).startsWith(QStringLiteral("Rec-1-")));
}

TEST_F(FoldersTest, FrozenFrameNamesCountPerSource) {
    struct Case {
        const char* name;
        QString source;
        QStringList existing;
        QString expected;
    };
    const Case cases[] = {
        {"first frame", "/videos/My clip.final.mov", {}, "My clip.final (1).png"},
        {"numbers 1 and 3 taken",
         "/videos/My clip.mov",
         {"My clip (1).png", "My clip (3).png", "Other (9).png", "My clip (7).jpg"},
         "My clip (4).png"},
        {"regular-expression characters in the base", "/v/a+b.mov", {"a+b (3).png", "aab (5).png"}, "a+b (4).png"},
        {"percent and digit in the base", "/v/a+b (50%2).mov", {"a+b (50%2) (2).png"}, "a+b (50%2) (3).png"},
        {"brackets in the base", "/v/[x].mov", {"[x] (2).png", "x (8).png"}, "[x] (3).png"},
    };
    int round = 0;
    for (const auto& c : cases) {
        const QString folder = sandbox.makeFolder(QStringLiteral("frozen%1").arg(round++));
        for (const QString& name : c.existing)
            QFile(folder + "/" + name).open(QIODevice::WriteOnly);
        Settings::setExportPath(folder);
        const QString path = Settings::generateFreezedFilePath(c.source);
        EXPECT_EQ(path, folder + QDir::separator() + c.expected) << c.name;
    }
}

TEST_F(FoldersTest, StabilizedNamesCountPerBase) {
    struct Case {
        const char* name;
        QString source;
        QString extension;
        QStringList existing;
        QString expected;
    };
    const Case cases[] = {
        {"first copy", "/v/My clip.final.mov", "mp4", {}, "My clip-1.mp4"},
        {"numbers taken", "/v/9f3a", "txt", {"9f3a-2.mp4", "9f3a-5.txt", "9f3ab-9.mp4"}, "9f3a-6.txt"},
        {"plus sign in the base", "/v/a+b.mov", "mp4", {"a+b-4.mp4", "aab-7.mp4"}, "a+b-5.mp4"},
    };
    int round = 0;
    for (const auto& c : cases) {
        const QString folder = sandbox.makeFolder(QStringLiteral("stab%1").arg(round++));
        for (const QString& name : c.existing)
            QFile(folder + "/" + name).open(QIODevice::WriteOnly);
        Settings::setStabilizedFilePath(folder);
        EXPECT_EQ(Settings::generateStabilizedFilePath(c.source, c.extension), folder + QDir::separator() + c.expected)
            << c.name;
    }
}

TEST_F(FoldersTest, GeneratedNamesNeverNameAnExistingEntry) {
    const QString folder = sandbox.makeFolder(QStringLiteral("taken"));
    // Entries that the listing of files does not see: a folder and a hidden file.
    QDir(folder).mkdir(QStringLiteral("My clip (1).png"));
    QFile(folder + "/.hidden (2).png").open(QIODevice::WriteOnly);
    QDir(folder).mkdir(QStringLiteral("clip-1.mp4"));

    Settings::setExportPath(folder);
    EXPECT_EQ(fileName(Settings::generateFreezedFilePath(QStringLiteral("/v/My clip.mov"))),
              QStringLiteral("My clip (2).png"));
    QFile(folder + "/.hidden (1).png").open(QIODevice::WriteOnly);
    EXPECT_EQ(fileName(Settings::generateFreezedFilePath(QStringLiteral("/v/.hidden.mov"))),
              QStringLiteral(".hidden (3).png"));

    Settings::setStabilizedFilePath(folder);
    EXPECT_EQ(fileName(Settings::generateStabilizedFilePath(QStringLiteral("/v/clip.mov"), QStringLiteral("mp4"))),
              QStringLiteral("clip-2.mp4"));
}

TEST_F(FoldersTest, GeneratorsCreateNothing) {
    const QString folder = sandbox.makeFolder(QStringLiteral("untouched")) + QStringLiteral("/sub");
    Settings::setExportPath(folder);
    Settings::setStabilizedFilePath(folder);
    Settings::setAudioRecordPath(folder);
    Settings::generateFreezedFilePath(QStringLiteral("/v/a.mov"));
    Settings::generateStabilizedFilePath(QStringLiteral("/v/a.mov"), QStringLiteral("mp4"));
    Settings::generateAudioRecordFilePath();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
