#include <logic/Media/Controller.h>
#include <logic/Resource/Audio.h>
#include <logic/Resource/Controller.h>
#include <logic/Resource/Video.h>
#include <logic/Task/Controller.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Media/View.h>
#include <interface/Types/String.h>
#include <media/ExecutorFactory.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include "StreamHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;
using Korvel::Test::Fixture;

constexpr long long emptyLength = 2591999999990LL;

// Counts the media files that the media controller holds.
class FileWatcher : public Media::View<Media::File> {
public:
    FileWatcher() : PubSub::Agent("FileWatcher") { observeAll(); }
    void added() override { ++held; }
    void removed() override { --held; }
    int held = 0;
};

class ResourceStreamTest : public ::testing::Test {
protected:
    ResourceStreamTest() : media(&factory, &factory, &factory) {
        Resource::Controller::registerResource("clip", Resource::Object::Type::Video,
                                               Types::String(QString::fromStdString(Fixture("h264_aac.mp4"))));
        Resource::Controller::registerResource("broken", Resource::Object::Type::Video,
                                               Types::String(QString::fromStdString(Fixture("text.mp4"))));
        Resource::Controller::registerResource("picture only", Resource::Object::Type::Audio,
                                               Types::String(QString::fromStdString(Fixture("still.png"))));
    }

    std::unique_ptr<const Resource::Video> video(const std::string& key) {
        return std::unique_ptr<const Resource::Video>(Resource::Controller::acquireVideo(key, nullptr));
    }

    Task::Controller tasks;
    Core::ExecutorFactory factory;
    Media::Controller media;
    Resource::Controller resources;
    FileWatcher files;
    TestSupport::StreamHolder<Media::Video, IStreamVideo> videos;
    TestSupport::StreamHolder<Media::Audio, IStreamAudio> audios;
};

TEST_F(ResourceStreamTest, TheReservedAndUnregisteredKeysGiveAnEmptyStreamAtOnce) {
    for (const std::string& key : {Resource::EMPTY_STREAM, std::string("nobody registered this")}) {
        const auto resource = video(key);
        const auto* object = videos.request(resource->video, false);
        EXPECT_TRUE(videos.taken(object)) << key;
        ASSERT_TRUE(object->impl) << key;
        EXPECT_TRUE(object->isAvailable) << key;
        EXPECT_EQ(object->impl->GetDuration(), emptyLength) << key;
        const auto frame = object->impl->Read();
        ASSERT_TRUE(frame) << key;
        EXPECT_EQ(frame->GetFrameInfo().width, static_cast<unsigned>(resource->video->width)) << key;
        videos.release(object);
    }
    EXPECT_EQ(files.held, 0) << "no file was opened";
}

TEST_F(ResourceStreamTest, ARegisteredFileBringsItsDecodedStream) {
    const auto resource = video("clip");
    const auto* object = videos.request(resource->video, false);
    EXPECT_TRUE(videos.taken(object));
    EXPECT_FALSE(object->impl);
    EXPECT_FALSE(object->isAvailable);
    EXPECT_EQ(files.held, 1);

    ASSERT_TRUE(TestSupport::pumpUntil([&] { return object->isAvailable; }));
    ASSERT_TRUE(object->impl);
    object->impl->RequestSeek(0, nullptr);
    object->impl->DoSeek();
    const auto frame = object->impl->Read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetFrameInfo().width, 320u);

    videos.release(object);
    EXPECT_EQ(files.held, 0) << "the file is given back with the object";
}

TEST_F(ResourceStreamTest, AFileThatFailsEndsAsAnEmptyStreamAndIsGivenBack) {
    const auto resource = video("broken");
    const auto* object = videos.request(resource->video, false);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return object->isAvailable; }));
    ASSERT_TRUE(object->impl);
    EXPECT_EQ(object->impl->GetDuration(), emptyLength);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return files.held == 0; }));
    videos.release(object);
}

TEST_F(ResourceStreamTest, AFileWithoutATrackOfTheKindGivesSilence) {
    const auto resource =
        std::unique_ptr<const Resource::Audio>(Resource::Controller::acquireAudio("picture only", nullptr));
    const auto* object = audios.request(resource->audio, false);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return object->isAvailable; }));
    ASSERT_TRUE(object->impl);
    EXPECT_EQ(object->impl->GetDuration(), emptyLength);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return files.held == 0; }));
    audios.release(object);
}

TEST_F(ResourceStreamTest, RemovingTheObjectWhileOpeningGivesTheFileBack) {
    const auto resource = video("clip");
    const auto* object = videos.request(resource->video, false);
    EXPECT_EQ(files.held, 1);
    videos.release(object);
    EXPECT_EQ(files.held, 0);
    // Whatever the parse still reports changes nothing.
    TestSupport::settle();
    EXPECT_EQ(files.held, 0);
}

TEST_F(ResourceStreamTest, EveryObjectOpensTheFileForItself) {
    const auto resource = video("clip");
    const auto* first = videos.request(resource->video, false);
    const auto* second = videos.request(resource->video, false);
    EXPECT_EQ(files.held, 2);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return first->isAvailable && second->isAvailable; }));
    videos.release(first);
    videos.release(second);
    EXPECT_EQ(files.held, 0);
}

TEST_F(ResourceStreamTest, ReleasingTheResourceMakesItsObjectsUnavailable) {
    auto resource = video(Resource::EMPTY_STREAM);
    const auto* object = videos.request(resource->video, false);
    ASSERT_TRUE(object->isAvailable);
    const IStreamVideo* stream = object->impl.get();
    resource.reset();
    EXPECT_TRUE(videos.taken(object));
    EXPECT_FALSE(object->isAvailable);
    EXPECT_EQ(object->impl.get(), stream);
    videos.release(object);
}

TEST_F(ResourceStreamTest, OtherStreamObjectsAreLeftAlone) {
    Media::Video stranger;
    const auto* object = videos.request(&stranger, false);
    EXPECT_FALSE(videos.taken(object));
    EXPECT_FALSE(object->impl);
}

}  // namespace
