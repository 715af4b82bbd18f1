// The self-test reports, fed with the model's messages as a run sends them.
#include <logic/Autotest/ExportTimeLogger.h>
#include <logic/Autotest/FileOpenLogger.h>

#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/String.h>

#include <engine/TranscodingErrors.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ExportState = State::ExportState<Timeline::Object>;

QString contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

const QString separator = QStringLiteral("/////////////////////////////////////////////////////////////////////\n");

// Owns the export state, as the export dialog does.
class ExportOwner : public State::ExportStateView<Timeline::Object> {
public:
    ExportOwner() : PubSub::Agent("ExportOwner") {}
    ~ExportOwner() override {
        if (exportStateIsOwned(&state))
            doRemove(&state);
    }
    void add() { doAdd(&state, true); }
    void update(const std::function<void(ExportState&)>& edit) {
        auto chain = change(&state);
        edit(*chain);
    }
    ExportState state;
};

// A timeline of clips over files: a video file used twice and an
// audio-only file.
struct Project {
    Project() {
        timeline.width = 1280;
        timeline.height = 720;
        timeline.frameRateN = 25;
        timeline.frameRateD = 1;
        timeline.resizeMode = Media::Video::Crop;
        timeline.sampleRate = 48000;
        clipVideo.width = 640;
        clipVideo.height = 360;
        clipVideo.frameRateN = 30000;
        clipVideo.frameRateD = 1001;
        clipAudio.sampleRate = 44100;
        videoComposition.video = &clipVideo;
        videoComposition.audio = &clipAudio;
        audioComposition.audio = &clipAudio;
        videoFile.path = &videoPath;
        videoFile.format = "mov,mp4,m4a,3gp,3g2,mj2";
        videoFile.composition = &videoComposition;
        audioFile.path = &audioPath;
        audioFile.format = "wav";
        audioFile.composition = &audioComposition;
        for (Timeline::Clip* clip : {&first, &second})
            clip->file = &videoFile;
        third.file = &audioFile;
        for (Timeline::Clip* clip : {&first, &second, &third})
            timeline.clips[clip] = Timeline::ClipTiming();
    }
    Types::String videoPath{QStringLiteral("/media/b-clip.mp4")};
    Types::String audioPath{QStringLiteral("/media/a-tone.wav")};
    Media::Video clipVideo;
    Media::Audio clipAudio;
    Composition::Object videoComposition;
    Composition::Object audioComposition;
    Media::File videoFile;
    Media::File audioFile;
    Timeline::Clip first, second, third;
    Timeline::Object timeline;
};

class ExportTimeReportTest : public ::testing::Test {
protected:
    QString reportPath() const { return dir.filePath(QStringLiteral("report.txt")); }
    // Runs one export through the logger: started, then finished as `end` says.
    void runExport(QFlags<Autotest::LogSetting> settings, const std::function<void(ExportState&)>& end) {
        auto logger = std::make_unique<Autotest::ExportTimeLogger>();
        const Types::String path(reportPath());
        logger->setOutput(&path, settings);
        const Types::String projectPath(QStringLiteral("/projects/film.rmpj"));
        PubSub::publish(State::SaveLoad<Timeline::Object>(&project.timeline, &projectPath,
                                                          State::SaveLoad<Timeline::Object>::Load));
        ExportOwner owner;
        owner.state.target = &project.timeline;
        owner.state.presetId = "mp4-hd";
        owner.state.quality = Export::Better;
        owner.state.outputFile = "/out/film.mp4";
        owner.state.outputVideo.width = 1920;
        owner.state.outputVideo.height = 1080;
        owner.state.outputVideo.frameRateN = 30;
        owner.state.outputVideo.frameRateD = 1;
        owner.state.outputAudio.sampleRate = 44100;
        owner.add();
        owner.update([](ExportState& s) { s.isStarted = true; });
        // Settings that change after the start are not the project's.
        project.timeline.width = 320;
        owner.update(end);
        project.timeline.width = 1280;
    }

    QTemporaryDir dir;
    Project project;
};

const QString projectBlock = QStringLiteral(
    "--Project--\n"
    "Resolution :\t1280 x 720\n"
    "Frame rate :\t25 / 1\n"
    "Sample rate:\t48000\n"
    "Resize mode:\tcrop\n"
    "\n"
    "--Export--\n"
    "Quality    :\tbetter\n"
    "Preset     :\tmp4-hd\n"
    "\n"
    "--Output--\n"
    "Resolution :\t1920 x 1080\n"
    "Frame rate :\t30 / 1\n"
    "Sample rate:\t44100\n"
    "\n");

const QString header = separator + QStringLiteral(
                                       "Test type    :\tExport time measure\n"
                                       "\n"
                                       "Input project:\t/projects/film.rmpj\n"
                                       "Output file  :\t/out/film.mp4\n"
                                       "\n");

TEST_F(ExportTimeReportTest, AFinishedExportReportsItsSettingsTheFilesAndOK) {
    runExport(Autotest::FileInfo, [](ExportState& s) {
        s.isFinished = true;
        s.elapsedTime = 7;
    });
    const QString files = QStringLiteral(
        "--Project files--\n"
        "File name  :\t/media/a-tone.wav\n"
        "Format     :\twav\n"
        "--No video--\n"
        "Sample rate:\t44100\n"
        "\n"
        "File name  :\t/media/b-clip.mp4\n"
        "Format     :\tmov,mp4,m4a,3gp,3g2,mj2\n"
        "Resolution :\t640 x 360\n"
        "Frame rate :\t30000 / 1001\n"
        "Sample rate:\t44100\n"
        "\n");
    EXPECT_EQ(contentOf(reportPath()).toStdString(),
              (header + files + projectBlock + "Export duration (s):\t7\nExport Status      :\tOK\n" + separator + "\n")
                  .toStdString());
}

TEST_F(ExportTimeReportTest, FailedAndCancelledExportsReportTheirErrorAndReportsAppendUnlessCleared) {
    runExport({}, [](ExportState& s) {
        s.isFinished = true;
        s.isFailed = true;
        s.errorMessage = "Disk full";
    });
    runExport({}, [](ExportState& s) { s.isAborted = true; });
    const QString failed =
        header + projectBlock + "Export duration (s):\t0\nExport Status      :\tFAIL (Disk full)\n" + separator + "\n";
    const QString cancelled = header + projectBlock + "Export duration (s):\t0\nExport Status      :\tFAIL ()\n" +
                              separator + "\n";
    EXPECT_EQ(contentOf(reportPath()).toStdString(), (failed + cancelled).toStdString());

    runExport(Autotest::ClearLog, [](ExportState& s) { s.isAborted = true; });
    EXPECT_EQ(contentOf(reportPath()).toStdString(), cancelled.toStdString());
}

TEST_F(ExportTimeReportTest, WithoutAnExportTheReportIsFullOfZerosAndFails) {
    {
        Autotest::ExportTimeLogger logger;
        const Types::String path(reportPath());
        logger.setOutput(&path, {});
    }
    const QString expected = separator + QStringLiteral(
                                             "Test type    :\tExport time measure\n\n"
                                             "Input project:\t\nOutput file  :\t\n\n"
                                             "--Project--\nResolution :\t0 x 0\nFrame rate :\t0 / 0\n"
                                             "Sample rate:\t0\nResize mode:\tletterbox\n\n"
                                             "--Export--\nQuality    :\tgood\nPreset     :\t\n\n"
                                             "--Output--\nResolution :\t0 x 0\nFrame rate :\t0 / 0\nSample rate:\t0\n\n"
                                             "Export duration (s):\t0\nExport Status      :\tFAIL ()\n") +
                             separator + "\n";
    EXPECT_EQ(contentOf(reportPath()).toStdString(), expected.toStdString());
}

TEST_F(ExportTimeReportTest, WithoutAReportPathNothingIsWritten) {
    { Autotest::ExportTimeLogger logger; }
    {
        Autotest::ExportTimeLogger logger;
        logger.setOutput(nullptr, Autotest::ClearLog);
    }
    EXPECT_FALSE(QFile::exists(reportPath()));
}

// Files as the timeline adds them and the media controller opens them.
class FileOpenReportTest : public ::testing::Test {
protected:
    Media::File* announce(const QString& path) {
        paths.push_back(std::make_unique<Types::String>(path));
        files.push_back(std::make_unique<Media::File>());
        Media::File* file = files.back().get();
        file->path = paths.back().get();
        Timeline::FileAddingNotification adding(&timeline);
        adding.file = file;
        PubSub::publish(adding);
        return file;
    }
    static void opened(Media::File* file) {
        file->isOpened = true;
        PubSub::publish(Timeline::UserFileAnalyzedNotification(file));
    }
    static void failed(Media::File* file, const QList<Korvel::Proc::ProcessingError>& errors) {
        file->isFailed = true;
        PubSub::publish(Media::FileOpenFailedNotification(file, errors));
        PubSub::publish(Timeline::UserFileAnalyzedNotification(file));
    }
    QString reportPath() const { return dir.filePath(QStringLiteral("open.txt")); }

    QTemporaryDir dir;
    Timeline::Object timeline;
    std::vector<std::unique_ptr<Types::String>> paths;
    std::vector<std::unique_ptr<Media::File>> files;
};

const QString openHeader = separator + QStringLiteral("Test type: Check file opening\n\n");

TEST_F(FileOpenReportTest, ListsEachFileAsItEndsAndSumsUpTheFailedOnes) {
    {
        Autotest::FileOpenLogger logger;
        const Types::String path(reportPath());
        logger.setOutput(&path, {});
        Media::File* good = announce(QStringLiteral("/m/good.mp4"));
        Media::File* broken = announce(QStringLiteral("/m/broken.mp4"));
        Media::File* missing = announce(QStringLiteral("/m/missing.mp4"));
        opened(good);
        failed(broken, {Korvel::Proc::ProcessingError(Korvel::Proc::TE_CODEC_NOT_SUPPORTED, "Invalid data"),
                        Korvel::Proc::ProcessingError(Korvel::Proc::TE_CODEC_NOT_SUPPORTED, "No streams")});
        failed(missing, {});
        // A file no timeline announced changes nothing.
        Media::File stranger;
        stranger.isFailed = true;
        PubSub::publish(Timeline::UserFileAnalyzedNotification(&stranger));
    }
    EXPECT_EQ(contentOf(reportPath()).toStdString(),
              (openHeader + "/m/good.mp4 - opened\n/m/broken.mp4 - FAILED\n/m/missing.mp4 - FAILED\n" + separator +
               "/m/broken.mp4\nInvalid data\nNo streams\n\n/m/missing.mp4\n\n" +
               "\nTotal : 3\nOpened: 1\nFailed: 2\n\nTest result: FAILED\n" + separator)
                  .toStdString());
}

TEST_F(FileOpenReportTest, AFileStillOpeningAtTheEndCountsAsFailed) {
    {
        Autotest::FileOpenLogger logger;
        const Types::String path(reportPath());
        logger.setOutput(&path, Autotest::ClearLog);
        opened(announce(QStringLiteral("/m/good.mp4")));
        announce(QStringLiteral("/m/slow.mp4"));
    }
    EXPECT_EQ(contentOf(reportPath()).toStdString(),
              (openHeader + "/m/good.mp4 - opened\n" + separator + "/m/slow.mp4\nOpening did not finish\n\n" +
               "\nTotal : 2\nOpened: 1\nFailed: 1\n\nTest result: FAILED\n" + separator)
                  .toStdString());
}

TEST_F(FileOpenReportTest, ARunThatOpenedNoFileIsNotASuccess) {
    {
        Autotest::FileOpenLogger logger;
        const Types::String path(reportPath());
        logger.setOutput(&path, Autotest::ClearLog);
    }
    EXPECT_EQ(contentOf(reportPath()).toStdString(),
              (openHeader + separator + "\nTotal : 0\nOpened: 0\nFailed: 0\n\nTest result: FAILED\n" + separator)
                  .toStdString());
}

TEST_F(FileOpenReportTest, AllFilesOpenedIsASuccessAndASecondAnnouncementCountsOnce) {
    {
        Autotest::FileOpenLogger logger;
        const Types::String path(reportPath());
        logger.setOutput(&path, {});
        Media::File* file = announce(QStringLiteral("/m/good.mp4"));
        Timeline::FileAddingNotification again(&timeline);
        again.file = file;
        PubSub::publish(again);
        opened(file);
    }
    const QString first = openHeader + "/m/good.mp4 - opened\n" + separator +
                          "\nTotal : 1\nOpened: 1\nFailed: 0\n\nTest result: SUCCESS\n" + separator;
    EXPECT_EQ(contentOf(reportPath()).toStdString(), first.toStdString());
    // Without "log-clear" the next run appends; with it only the latest stays.
    {
        Autotest::FileOpenLogger logger;
        const Types::String path(reportPath());
        logger.setOutput(&path, {});
    }
    EXPECT_TRUE(contentOf(reportPath()).startsWith(first + openHeader));
    {
        Autotest::FileOpenLogger logger;
        const Types::String path(reportPath());
        logger.setOutput(&path, Autotest::ClearLog);
    }
    EXPECT_TRUE(contentOf(reportPath()).startsWith(openHeader + separator));
}

}  // namespace
