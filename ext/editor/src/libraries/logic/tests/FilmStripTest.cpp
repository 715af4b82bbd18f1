#include "ClipChainSupport.h"
#include "CompositionChainSupport.h"

#include <logic/FilmStrip/Controller.h>

#include <interface/FilmStrip/Details/ObjectViewBase.h>
#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/Stream/View.h>
#include <interface/Task/View.h>
#include <interface/Types/Image.h>

#include <engine/IStreamVideo.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Adds, edits and removes strips as a timeline view does, and counts the
// deliveries.
class StripClient : public FilmStrip::Details::ObjectViewBase {
public:
    StripClient() : PubSub::Agent("StripClient") {}
    void add(FilmStrip::Object* strip) { doAdd(strip, false); }
    void remove(const FilmStrip::Object* strip) { doRemove(strip); }
    void edit(const FilmStrip::Object* strip, const std::function<void(FilmStrip::Object&)>& edit) {
        auto chain = change(strip);
        edit(*chain);
    }
    void filmStripChanged(const FilmStrip::Object* o, const FilmStrip::Object* before,
                          const FilmStrip::Object* after) override {
        if (before->source && after->source)
            ++changes;
    }
    void filmStripRemoved(const FilmStrip::Object*) override { ++removals; }

    int changes = 0;
    int removals = 0;
};

// Every task and every video stream object that exists.
class Census : public Task::View, public Stream::View<Media::Video, Korvel::Proc::IStreamVideo> {
public:
    Census() : PubSub::Agent("Census") {}
    std::set<const Task::Object*> tasks() { return Message::View<Task::Object>::enumerateAll(); }
    int streamsOf(const Media::Video* video) {
        int count = 0;
        for (const auto* stream : Message::View<Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>>::enumerateAll())
            if (stream->source == video)
                ++count;
        return count;
    }
};

class FilmStripTest : public testing::Test {
public:
    // A new strip of the first `length` ms of the file's first video track.
    FilmStrip::Object* stripOf(const std::string& path, long long length, int width, int height,
                               const std::vector<long long>& times) {
        const Media::Video* video = chain.video(path);
        EXPECT_NE(video, nullptr);
        auto source = std::make_unique<Media::Source<Media::Video>>();
        source->source = video;
        source->to = source->sourceDuration = length;
        auto* strip = new FilmStrip::Object;
        strip->source = source.get();
        strip->width = width;
        strip->height = height;
        for (const long long time : times)
            strip->frames[time] = nullptr;
        sources.push_back(std::move(source));
        return strip;
    }
    static bool delivered(const FilmStrip::Object* strip) {
        for (const auto& entry : strip->frames)
            if (!entry.second)
                return false;
        return true;
    }
    bool allGivenBack(const Media::Video* video) {
        return census.tasks().empty() && census.streamsOf(video) == 0;
    }

    CompositionTest::Chain chain;
    FilmStrip::Controller strips;
    StripClient client;
    Census census;
    std::vector<std::unique_ptr<Media::Source<Media::Video>>> sources;
};

TEST_F(FilmStripTest, FramesArriveInTheBackgroundAtTheStripSizeInOneChange) {
    const std::string ramp = ClipTest::grayRamp();
    FilmStrip::Object* strip = stripOf(ramp, 2000, 192, 108, {0, 400, 1200});
    client.add(strip);
    EXPECT_FALSE(delivered(strip)) << "the frames are read in the background";

    ASSERT_TRUE(TestSupport::pumpUntil([&] { return delivered(strip); }));
    EXPECT_EQ(client.changes, 1);
    for (const auto& [time, image] : strip->frames) {
        EXPECT_EQ(image->size(), QSize(192, 108)) << time;
        // Frame n of the ramp is gray 5 n; the picture is letterboxed in the middle.
        EXPECT_NEAR(qRed(image->pixel(96, 54)), 5 * (time / 40), 2) << time;
    }
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return allGivenBack(chain.video(ramp)); }))
        << "the task and the stream are given back once the frames are in";
}

TEST_F(FilmStripTest, DeliveredFramesAreCachedAndOnlyNewTimesAreRead) {
    const std::string ramp = ClipTest::grayRamp();
    FilmStrip::Object* strip = stripOf(ramp, 2000, 96, 54, {0, 400, 1200});
    client.add(strip);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return delivered(strip); }));
    const Types::Image* first = strip->frames.at(0);
    const Types::Image* last = strip->frames.at(1200);

    client.edit(strip, [](FilmStrip::Object& s) {
        s.frames.erase(400);
        s.frames[800] = nullptr;
    });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return delivered(strip); }));
    EXPECT_EQ(strip->frames.size(), 3u);
    EXPECT_EQ(strip->frames.count(400), 0u);
    EXPECT_EQ(strip->frames.at(0), first) << "kept from the cache";
    EXPECT_EQ(strip->frames.at(1200), last) << "kept from the cache";
    EXPECT_NEAR(qRed(strip->frames.at(800)->pixel(48, 27)), 5 * 20, 2);
    // The edit and one delivery for the new time.
    EXPECT_EQ(client.changes, 3);

    client.remove(strip);
    EXPECT_EQ(client.removals, 1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return allGivenBack(chain.video(ramp)); }));
}

TEST_F(FilmStripTest, APictureShowsItselfAtEveryTimeOfItsSource) {
    FilmStrip::Object* strip = stripOf(Korvel::Test::Fixture("still.png"), 4000, 64, 48, {0, 2000});
    client.add(strip);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return delivered(strip); }))
        << "a picture's stream has no length of its own";
    EXPECT_EQ(static_cast<const QImage&>(*strip->frames.at(0)), static_cast<const QImage&>(*strip->frames.at(2000)));
    EXPECT_EQ(strip->frames.at(0)->size(), QSize(64, 48));
}

TEST_F(FilmStripTest, RemovingAStripMidWayCancelsItsTaskAndFreesEverything) {
    const std::string clip = Korvel::Test::MakeWithFfmpeg(
        "film_strip_long.mp4", {"-f", "lavfi", "-i", "testsrc=size=640x480:rate=25:duration=30", "-c:v", "mpeg4",
                                "-g", "750", "-q:v", "4"});
    std::vector<long long> times;
    for (long long time = 0; time < 29000; time += 250)
        times.push_back(time);
    FilmStrip::Object* strip = stripOf(clip, 30000, 160, 120, times);
    const Media::Video* video = chain.video(clip);
    client.add(strip);

    // Mid-way: the task has read some frames and not all.
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        for (const Task::Object* task : census.tasks())
            if (task->progress > 0)
                return true;
        return false;
    }));
    const auto running = census.tasks();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_LT((*running.begin())->progress, 0.5) << "the clip is too short to cancel mid-way";

    client.remove(strip);
    EXPECT_EQ(client.removals, 1) << "the strip goes at once";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return allGivenBack(video); }))
        << "the task and the stream are freed once the worker has let go";
    EXPECT_EQ(client.changes, 0) << "no frame is delivered after the removal";
}

}  // namespace
