#include <logic/Resource/Audio.h>
#include <logic/Resource/Controller.h>
#include <logic/Resource/Image.h>
#include <logic/Resource/Video.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Media/View.h>
#include <interface/Resource/Registrator.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <MediaFixtures.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Resource::Controller;

// Follows every media object that any owner publishes.
class MediaWatcher : public Media::View<Media::Video>, public Media::View<Media::Audio> {
public:
    MediaWatcher() : PubSub::Agent("MediaWatcher") {
        Media::View<Media::Video>::observeAll();
        Media::View<Media::Audio>::observeAll();
    }
    void videoAdded(const Media::Video* video) override { videos.push_back(*video); }
    void videoRemoved(const Media::Video*) override { ++videosRemoved; }
    void audioAdded(const Media::Audio* audio) override { audios.push_back(*audio); }
    void audioRemoved(const Media::Audio*) override { ++audiosRemoved; }

    // Copies of what was published, in order.
    std::vector<Media::Video> videos;
    std::vector<Media::Audio> audios;
    int videosRemoved = 0;
    int audiosRemoved = 0;
};

class ResourceControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        controller = std::make_unique<Controller>();
    }

    // A picture file of the given size; the path is absolute.
    Types::String picture(const QString& name, int width, int height) {
        const QString path = QDir(folder.path()).absoluteFilePath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, "PNG"));
        return Types::String(path);
    }
    static QSize imageSize(const std::string& key, const Types::Image* size = nullptr) {
        std::unique_ptr<const Resource::Image> image(Controller::acquireImage(key, size));
        return image && image->image ? image->image->size() : QSize(-7, -7);
    }

    QTemporaryDir folder;
    std::unique_ptr<Controller> controller;
};

TEST_F(ResourceControllerTest, NothingWorksWithoutController) {
    const Types::String path = picture("a.png", 8, 6);
    controller.reset();
    EXPECT_EQ(Controller::acquireVideo("key", nullptr), nullptr);
    EXPECT_EQ(Controller::acquireAudio("key", nullptr), nullptr);
    EXPECT_EQ(Controller::acquireImage("key", nullptr), nullptr);
    Controller::registerResource("key", Resource::Object::Type::Image, path);

    controller = std::make_unique<Controller>();
    EXPECT_TRUE(imageSize("key").isNull()) << "a registration without controller was kept";
}

TEST_F(ResourceControllerTest, ResourcesCarryKeyTypeAndTheirObject) {
    const std::unique_ptr<const Resource::Video> video(Controller::acquireVideo(Resource::EMPTY_STREAM, nullptr));
    const std::unique_ptr<const Resource::Audio> audio(Controller::acquireAudio("music", nullptr));
    const std::unique_ptr<const Resource::Image> image(Controller::acquireImage("logo", nullptr));
    ASSERT_TRUE(video && audio && image);
    EXPECT_EQ(Resource::EMPTY_STREAM, "RESOURCE##EMPTY_STREAM");
    EXPECT_EQ(video->key, "RESOURCE##EMPTY_STREAM");
    EXPECT_EQ(video->type, Resource::Object::Type::Video);
    EXPECT_EQ(audio->key, "music");
    EXPECT_EQ(audio->type, Resource::Object::Type::Audio);
    EXPECT_EQ(image->key, "logo");
    EXPECT_EQ(image->type, Resource::Object::Type::Image);
    EXPECT_NE(video->video, nullptr);
    EXPECT_NE(audio->audio, nullptr);
    ASSERT_NE(image->image, nullptr);
    EXPECT_TRUE(image->image->isNull()) << "an unregistered image key gives a null picture";
}

TEST_F(ResourceControllerTest, MediaObjectsArePublishedWhileInUse) {
    MediaWatcher watcher;
    Media::Video format;
    format.width = 640;
    format.height = 360;
    format.frameRateN = 25;
    format.frameRateD = 1;
    Media::Audio sound;
    sound.channelLayout = 4;
    sound.sampleRate = 48000;
    sound.sampleFormat = 3;

    auto* first = Controller::acquireVideo("same", &format);
    auto* second = Controller::acquireVideo("same", nullptr);
    auto* audio = Controller::acquireAudio("same", &sound);
    ASSERT_TRUE(first && second && audio);
    EXPECT_NE(first->video, second->video);
    ASSERT_EQ(watcher.videos.size(), 2u);
    EXPECT_EQ(watcher.videos[0], format);
    EXPECT_EQ(watcher.videos[1], Media::Video()) << "a new object without format has the default format";
    ASSERT_EQ(watcher.audios.size(), 1u);
    EXPECT_EQ(watcher.audios[0], sound);
    EXPECT_EQ(first->video->width, 640);
    EXPECT_EQ(audio->audio->sampleRate, 48000);

    delete second;
    EXPECT_EQ(watcher.videosRemoved, 1);
    EXPECT_EQ(first->video->width, 640) << "the other resource stays usable";
    delete first;
    delete audio;
    EXPECT_EQ(watcher.videosRemoved, 2);
    EXPECT_EQ(watcher.audiosRemoved, 1);
}

TEST_F(ResourceControllerTest, ReleasedMediaObjectIsReusedWithTheNewFormat) {
    Media::Video small;
    small.width = 320;
    small.height = 240;
    auto* first = Controller::acquireVideo("a", &small);
    const Media::Video* media = first->video;
    const auto id = media->GetObjectId();
    delete first;

    Media::Video large;
    large.width = 3840;
    large.height = 2160;
    large.resizeMode = Media::Video::Crop;
    const std::unique_ptr<const Resource::Video> second(Controller::acquireVideo("b", &large));
    EXPECT_EQ(second->video, media);
    EXPECT_EQ(second->video->GetObjectId(), id);
    EXPECT_EQ(*second->video, large);
    EXPECT_EQ(second->key, "b");

    // Without a format a reused object keeps its last properties.
    Media::Audio mono;
    mono.channelLayout = 1;
    delete Controller::acquireAudio("c", &mono);
    const std::unique_ptr<const Resource::Audio> again(Controller::acquireAudio("d", nullptr));
    EXPECT_EQ(again->audio->channelLayout, 1);
}

TEST_F(ResourceControllerTest, RegistryKeepsOneEntryPerKeyAndType) {
    const Types::String small = picture("small.png", 40, 30);
    const Types::String large = picture("large.png", 400, 300);
    Controller::registerResource("k", Resource::Object::Type::Image, small);
    Controller::registerResource("k", Resource::Object::Type::Video, large);
    Controller::registerResource("K", Resource::Object::Type::Image, large);
    EXPECT_EQ(imageSize("k"), QSize(40, 30)) << "the video entry replaced the image entry";
    EXPECT_EQ(imageSize("K"), QSize(400, 300));

    Controller::registerResource("k", Resource::Object::Type::Image, large);
    EXPECT_EQ(imageSize("k"), QSize(400, 300)) << "a second registration replaces the path";
}

TEST_F(ResourceControllerTest, RegisterRequestsReachTheRegistry) {
    const Types::String path = picture("sticker.png", 12, 10);
    Resource::Registrator registrator;
    registrator.registerResource("sticker", Resource::Object::Type::Image, &path);
    EXPECT_EQ(imageSize("sticker"), QSize(12, 10));
}

TEST_F(ResourceControllerTest, ImagesAreScaledToFitTheTemplate) {
    Controller::registerResource("wide", Resource::Object::Type::Image, picture("wide.png", 400, 300));
    Controller::registerResource("broken", Resource::Object::Type::Image, Types::String(folder.path() + "/none.png"));
    struct Case {
        std::string key;
        QSize templateSize;
        QSize expected;
    };
    const Case cases[] = {
        {"wide", QSize(200, 200), QSize(200, 150)},
        {"wide", QSize(800, 300), QSize(400, 300)},
        {"wide", QSize(), QSize(400, 300)},
        {"broken", QSize(200, 200), QSize(0, 0)},
        {"unregistered", QSize(200, 200), QSize(0, 0)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Types::Image> size;
        if (c.templateSize.isValid())
            size = std::make_unique<Types::Image>(QImage(c.templateSize, QImage::Format_RGB32));
        const QSize got = imageSize(c.key, size.get());
        EXPECT_EQ(got, c.expected) << c.key << " into " << c.templateSize.width() << "x" << c.templateSize.height();
    }
}

TEST_F(ResourceControllerTest, PathsThatCanLeaveTheirFolderAreRefused) {
    const Types::String good = picture("good.png", 16, 16);
    const QString escaping = folder.path() + "/sub/../good.png";
    QDir(folder.path()).mkdir("sub");
    const QString cases[] = {"good.png", "./good.png", escaping, folder.path() + "\\sub\\..\\good.png", ""};
    for (const QString& path : cases) {
        Controller::registerResource("pic", Resource::Object::Type::Image, Types::String(path));
        EXPECT_TRUE(imageSize("pic").isNull()) << path.toStdString();
    }
    Controller::registerResource("pic", Resource::Object::Type::Image, good);
    EXPECT_EQ(imageSize("pic"), QSize(16, 16));
    // A refused path leaves the earlier entry in place.
    Controller::registerResource("pic", Resource::Object::Type::Image, Types::String(escaping));
    EXPECT_EQ(imageSize("pic"), QSize(16, 16));
}

TEST_F(ResourceControllerTest, MediaGivenBackAfterTheControllerIsGoneIsLeftAlone) {
    MediaWatcher watcher;
    const Resource::Video* video = Controller::acquireVideo("late", nullptr);
    const Resource::Audio* audio = Controller::acquireAudio("late", nullptr);
    const Resource::Image* image = Controller::acquireImage("late", nullptr);
    controller.reset();
    EXPECT_EQ(watcher.videosRemoved, 1) << "the controller takes back what it still lent";
    EXPECT_EQ(watcher.audiosRemoved, 1);
    delete audio;
    delete video;
    delete image;
    controller = std::make_unique<Controller>();
    const std::unique_ptr<const Resource::Video> fresh(Controller::acquireVideo("late", nullptr));
    EXPECT_NE(fresh, nullptr);
}

TEST_F(ResourceControllerTest, ImagesAndRegistrationsFromManyThreads) {
    const Types::String path = picture("shared.png", 64, 48);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            const std::string key = "thread" + std::to_string(t);
            for (int i = 0; i < 40; ++i) {
                Controller::registerResource(key, Resource::Object::Type::Image, path);
                std::unique_ptr<const Resource::Image> image(Controller::acquireImage(key, nullptr));
                if (!image || image->image->size() != QSize(64, 48))
                    ++wrong;
                std::unique_ptr<const Resource::Image> missing(Controller::acquireImage(key + "-none", nullptr));
                if (!missing || !missing->image->isNull())
                    ++wrong;
            }
        });
    }
    // Video resources come and go on this thread meanwhile.
    for (int i = 0; i < 200; ++i)
        delete Controller::acquireVideo("gui", nullptr);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
