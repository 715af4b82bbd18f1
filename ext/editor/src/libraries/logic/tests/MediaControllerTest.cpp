#include <logic/Media/Controller.h>
#include <logic/Task/Controller.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/Messages.h>
#include <interface/Media/View.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>
#include <media/ExecutorFactory.h>
#include <media/FileParser.h>

#include <MediaFixtures.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Korvel::Test::Fixture;

// The real parser, remembering the thread it ran on.
class WatchedParser : public Media::FileParser {
public:
    WatchedParser(Media::FileParser* inner, std::mutex& mutex, std::vector<QThread*>& threads)
        : inner_(inner), mutex_(mutex), threads_(threads) {}

    void execute(Task::Object::Reporter* reporter) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            threads_.push_back(QThread::currentThread());
        }
        inner_->execute(reporter);
    }
    long long fileSize() const override { return inner_->fileSize(); }
    long long fileLength() const override { return inner_->fileLength(); }
    const std::string& fileFormat() const override { return inner_->fileFormat(); }
    const VideoTracks& videoTracks() const override { return inner_->videoTracks(); }
    const AudioTracks& audioTracks() const override { return inner_->audioTracks(); }
    const VideoStreams& videoStreams() const override { return inner_->videoStreams(); }
    const AudioStreams& audioStreams() const override { return inner_->audioStreams(); }
    std::vector<std::exception_ptr> causedExceptions() const override { return inner_->causedExceptions(); }
    FilePreset::Preset filePreset() const override { return inner_->filePreset(); }

private:
    std::unique_ptr<Media::FileParser> inner_;
    std::mutex& mutex_;
    std::vector<QThread*>& threads_;
};

class WatchingCreator : public Media::ICreatorFileParser {
public:
    Media::FileParser* CreateFileParser(const Types::String& path) override {
        parsedPaths.push_back(path.toStdString());
        return new WatchedParser(factory_.CreateFileParser(path), mutex_, threads_);
    }
    std::vector<QThread*> threads() {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

    // GUI thread only.
    std::vector<std::string> parsedPaths;

private:
    Core::ExecutorFactory factory_;
    std::mutex mutex_;
    std::vector<QThread*> threads_;
};

// Asks for files as the timeline does and records what it hears of them.
class Requester : public Media::View<Media::File>, public PubSub::Subscriber<Media::FileOpenFailedNotification> {
public:
    Requester() : PubSub::Agent("Requester") {}

    const Media::File* open(const std::string& path) {
        paths_.push_back(std::make_unique<Types::String>(QString::fromStdString(path)));
        auto* file = new Media::File;
        file->path = paths_.back().get();
        file->isOpening = true;
        subscribe(file);
        doAdd(file, false);
        return file;
    }
    void close(const Media::File* file) { doRemove(file); }
    // Asks for a change of the file; `edit` works on the requested state.
    template <class Edit>
    void edit(const Media::File* file, Edit edit) {
        auto chain = change(file);
        edit(*chain);
    }
    const Types::String* newPath(const std::string& path) {
        paths_.push_back(std::make_unique<Types::String>(QString::fromStdString(path)));
        return paths_.back().get();
    }

    // Runs the event loop until the file is opened or failed.
    static bool settle(const Media::File* file) {
        QElapsedTimer timer;
        timer.start();
        while (file->isOpening && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !file->isOpening;
    }

    void fileOpened(const Media::File*) override { log.push_back("opened"); }
    void fileFailed(const Media::File*) override { log.push_back("failed"); }
    void fileClosed(const Media::File*) override { log.push_back("closed"); }
    void notify(const Media::FileOpenFailedNotification& notice) override {
        log.push_back("errors " + std::to_string(notice.errors.size()));
    }

    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<Types::String>> paths_;
};

class MediaControllerTest : public ::testing::Test {
protected:
    MediaControllerTest() : media(&creator, &decoders, &decoders) {
        QObject::connect(&media, &Media::Controller::isBusy, [this] { busySignals.push_back("busy"); });
        QObject::connect(&media, &Media::Controller::isIdle, [this] { busySignals.push_back("idle"); });
    }

    const Media::File* openAndSettle(const std::string& path) {
        const Media::File* file = requester.open(path);
        EXPECT_TRUE(Requester::settle(file)) << path;
        return file;
    }

    Task::Controller tasks;
    WatchingCreator creator;
    Core::ExecutorFactory decoders;
    Media::Controller media;
    Requester requester;
    std::vector<std::string> busySignals;
};

struct VideoExpect {
    int width, height, rateN, rateD;
    bool image;
};
struct AudioExpect {
    int sampleRate, channelLayout;
};
struct OpenCase {
    const char* name;
    const char* fixture;
    bool opens;
    long long minLength, maxLength;
    std::vector<VideoExpect> video;
    std::vector<AudioExpect> audio;
    // The failure notice that precedes the outcome, if any.
    std::vector<std::string> log;
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

const OpenCase openCases[] = {
    {"h264_aac_mp4", "h264_aac.mp4", true, 2000, 2100, {{320, 240, 25, 1, false}}, {{44100, 2}}, {"opened"}},
    {"vp9_opus_webm", "vp9_opus.webm", true, 2000, 2100, {{320, 240, 30, 1, false}}, {{48000, 1}}, {"opened"}},
    {"mjpeg_avi", "mjpeg.avi", true, 1000, 1050, {{160, 120, 25, 1, false}}, {{22050, 1}}, {"opened"}},
    {"png", "still.png", true, 0, 0, {{64, 48, 25, 1, true}}, {}, {"opened"}},
    {"jpeg_turned_by_exif", "exif6.jpg", true, 0, 0, {{48, 64, 25, 1, true}}, {}, {"opened"}},
    {"wav", "tone.wav", true, 1000, 1000, {}, {{48000, 1}}, {"opened"}},
    {"phone_portrait", "portrait.mp4", true, 1000, 1100, {{240, 320, 25, 1, false}}, {{44100, 1}}, {"opened"}},
    {"truncated", "truncated.mp4", false, 0, 0, {}, {}, {"errors 1", "failed"}},
    {"text_named_mp4", "text.mp4", false, 0, 0, {}, {}, {"errors 1", "failed"}},
    // Fails without a failure notice.
    {"encrypted", "encrypted.mp4", false, 0, 0, {}, {}, {"failed"}},
};

class MediaControllerOpenTest : public MediaControllerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MediaControllerOpenTest, PublishesTheTracksAndTheOutcomeOfTheParse) {
    const OpenCase& c = GetParam();
    const Media::File* file = requester.open(Fixture(c.fixture));
    // The add is answered at once; the parse result comes on a later pass.
    EXPECT_TRUE(file->isOpening);
    EXPECT_FALSE(file->isOpened);
    ASSERT_TRUE(Requester::settle(file));

    EXPECT_EQ(requester.log, c.log);
    EXPECT_EQ(file->isOpened, c.opens);
    EXPECT_EQ(file->isFailed, !c.opens);
    EXPECT_GE(file->length, c.minLength);
    EXPECT_LE(file->length, c.maxLength);
    ASSERT_EQ(file->videoTracks.size(), c.video.size());
    ASSERT_EQ(file->audioTracks.size(), c.audio.size());
    for (size_t i = 0; i < c.video.size(); ++i) {
        const Media::File::Track::Video* track = file->videoTracks[i];
        EXPECT_EQ(track->file, file);
        EXPECT_EQ(track->width, c.video[i].width);
        EXPECT_EQ(track->height, c.video[i].height);
        EXPECT_EQ(track->frameRateN, c.video[i].rateN);
        EXPECT_EQ(track->frameRateD, c.video[i].rateD);
        EXPECT_EQ(track->isImage, c.video[i].image);
    }
    for (size_t i = 0; i < c.audio.size(); ++i) {
        EXPECT_EQ(file->audioTracks[i]->file, file);
        EXPECT_EQ(file->audioTracks[i]->sampleRate, c.audio[i].sampleRate);
        EXPECT_EQ(file->audioTracks[i]->channelLayout, c.audio[i].channelLayout);
    }
    if (c.opens) {
        ASSERT_NE(file->composition, nullptr);
        const Composition::Object& composition = *file->composition;
        EXPECT_EQ(composition.videos.size(), c.video.size());
        EXPECT_EQ(composition.audios.size(), c.audio.size());
        EXPECT_EQ(composition.video, c.video.empty() ? nullptr : file->videoTracks.front());
        EXPECT_EQ(composition.audio, c.audio.empty() ? nullptr : file->audioTracks.front());
        ASSERT_NE(composition.range, nullptr);
        EXPECT_EQ(composition.range->parent, file->composition);
        EXPECT_EQ(composition.range->to, file->length);
        EXPECT_GT(file->size, 0);
        EXPECT_FALSE(file->format.empty());
    } else {
        EXPECT_EQ(file->composition, nullptr);
    }

    const std::vector<QThread*> threads = creator.threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], QCoreApplication::instance()->thread());
    requester.close(file);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MediaControllerOpenTest, ::testing::ValuesIn(openCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaControllerTest, ACleanResultServesTheSamePathWithoutANewParse) {
    const std::string path = Fixture("h264_aac.mp4");
    requester.close(openAndSettle(path));

    const Media::File* again = requester.open(path);
    EXPECT_TRUE(again->isOpening);
    ASSERT_TRUE(Requester::settle(again));
    EXPECT_TRUE(again->isOpened);
    EXPECT_EQ(again->videoTracks.size(), 1u);
    EXPECT_EQ(again->audioTracks.size(), 1u);
    EXPECT_EQ(creator.parsedPaths, (std::vector<std::string>{path}));
    requester.close(again);
}

TEST_F(MediaControllerTest, AFailedOpenIsParsedAgain) {
    const std::string path = Fixture("text.mp4");
    requester.close(openAndSettle(path));
    const Media::File* again = openAndSettle(path);
    EXPECT_TRUE(again->isFailed);
    EXPECT_EQ(creator.parsedPaths, (std::vector<std::string>{path, path}));
    EXPECT_EQ(requester.log, (std::vector<std::string>{"errors 1", "failed", "errors 1", "failed"}));
    requester.close(again);
}

// A file changed on disk after a clean open is parsed again, not served
// with the tracks of its former content.
struct ReplaceCase {
    const char* name;
    const char* replacement;  // empty: the file is deleted
    bool opens;
    size_t videoTracks, audioTracks;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
    *out << c.name;
}

const ReplaceCase replaceCases[] = {
    {"replaced_by_audio", "tone.wav", true, 0, 1},
    {"replaced_by_picture", "still.png", true, 1, 0},
    {"deleted", "", false, 0, 0},
};

class MediaControllerReplaceTest : public MediaControllerTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(MediaControllerReplaceTest, AChangedFileIsNotServedFromTheCache) {
    const ReplaceCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath("clip.mp4");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture("h264_aac.mp4")), path));
    requester.close(openAndSettle(path.toStdString()));

    ASSERT_TRUE(QFile::remove(path));
    if (*c.replacement) {
        ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture(c.replacement)), path));
    }
    const Media::File* again = openAndSettle(path.toStdString());
    EXPECT_EQ(again->isOpened, c.opens);
    EXPECT_EQ(again->videoTracks.size(), c.videoTracks);
    EXPECT_EQ(again->audioTracks.size(), c.audioTracks);
    EXPECT_EQ(creator.parsedPaths.size(), 2u);
    requester.close(again);
}

INSTANTIATE_TEST_SUITE_P(Disk, MediaControllerReplaceTest, ::testing::ValuesIn(replaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaControllerTest, ALengthChangeWhileOpeningKeepsTheParseAndTheRequestersLength) {
    const std::string path = Fixture("h264_aac.mp4");
    const Media::File* file = requester.open(path);
    requester.edit(file, [](Media::File& next) { next.length = 12345; });
    ASSERT_TRUE(Requester::settle(file));
    EXPECT_TRUE(file->isOpened);
    EXPECT_EQ(file->length, 12345);
    EXPECT_EQ(file->composition->range->to, 12345);
    EXPECT_EQ(creator.parsedPaths, (std::vector<std::string>{path}));
    requester.close(file);
}

TEST_F(MediaControllerTest, ANewPathObjectClosesTheFileAndOpensTheNewOne) {
    const Media::File* file = openAndSettle(Fixture("h264_aac.mp4"));
    const Types::String* wanted = requester.newPath(Fixture("tone.wav"));
    requester.edit(file, [wanted](Media::File& next) {
        next = Media::File();
        next.path = wanted;
        next.isOpening = true;
    });
    EXPECT_EQ(requester.log, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_TRUE(file->videoTracks.empty());
    EXPECT_EQ(file->composition, nullptr);
    // The held file keeps the controller's own copy of the path.
    ASSERT_NE(file->path, nullptr);
    EXPECT_NE(file->path, wanted);
    EXPECT_EQ(*file->path, *wanted);

    ASSERT_TRUE(Requester::settle(file));
    EXPECT_EQ(requester.log, (std::vector<std::string>{"opened", "closed", "opened"}));
    EXPECT_TRUE(file->videoTracks.empty());
    ASSERT_EQ(file->audioTracks.size(), 1u);
    EXPECT_EQ(file->audioTracks[0]->sampleRate, 48000);
    requester.close(file);
}

TEST_F(MediaControllerTest, IsBusyFromTheFirstCompletionUntilTheLastFileGoes) {
    const Media::File* first = requester.open(Fixture("tone.wav"));
    EXPECT_TRUE(busySignals.empty());
    ASSERT_TRUE(Requester::settle(first));
    EXPECT_EQ(busySignals, (std::vector<std::string>{"busy"}));
    const Media::File* second = openAndSettle(Fixture("still.png"));
    requester.close(first);
    EXPECT_EQ(busySignals, (std::vector<std::string>{"busy"}));
    requester.close(second);
    EXPECT_EQ(busySignals, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(MediaControllerTest, AFileRemovedWhileParsingGetsNoResult) {
    const Media::File* file = requester.open(Fixture("vp9_opus.webm"));
    requester.close(file);
    // Whatever the worker still does, its completion changes nothing.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(busySignals.empty());
    EXPECT_TRUE(requester.log.empty());
}

}  // namespace
