// The slideshow builder writing generated photos and music into a project
// timeline of the real timeline controller, with beat detection over the
// real analyzer and the transitions of the catalogue: the clips, timings,
// transition halves, effects and zooms of each mode, the number of timeline
// changes, and builds aborted at each wait.
#include "SlideshowTestSupport.h"

#include <logic/Slideshow/BeatCuts.h>
#include <logic/Slideshow/SlideshowBuilder.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Effect/Transpose.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Transition/TransitionsPackRequester.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace SlideshowTests;

struct Placed {
    const Timeline::Clip* clip;
    Timeline::ClipTiming timing;
};

std::vector<Placed> onTrack(const Timeline::Object* timeline, TrackTypes::TrackType track) {
    std::vector<Placed> placed;
    for (const auto& [start, clip] : timeline->trackTiming(track))
        placed.push_back({clip, timeline->clips.at(clip)});
    return placed;
}

// Slide i runs from cut i to cut i + 1, each within one frame of its click.
void expectBetweenCuts(const std::vector<Placed>& slides, const std::vector<long long>& cuts) {
    constexpr long long frame = 34;
    for (std::size_t i = 0; i < slides.size(); ++i) {
        EXPECT_NEAR(slides[i].timing.timestamp, cuts[i], frame) << i;
        EXPECT_NEAR(slides[i].timing.timestamp + slides[i].timing.duration, cuts[i + 1], frame) << i;
    }
}

// Notes the warnings the build shows and closes them as a user does.
class WarningCloser {
public:
    WarningCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            titles.push_back(box->windowTitle());
            texts.push_back(box->text());
            box->accept();
        });
        timer_.start(20);
    }
    std::vector<QString> titles;
    std::vector<QString> texts;

private:
    QTimer timer_;
};

// Whether the client's slideshow lists the files and they have all opened
// or failed, within the wait's bound.
bool opened(const Client& client, std::size_t slides, std::size_t audios) {
    return TestSupport::pumpUntil([&] {
        return client.object()->slides.size() == slides && client.object()->audios.size() == audios &&
               client.settled();
    });
}

// The usage statistics' view of finished builds.
class DoneNotes : public PubSub::Subscriber<Slideshow::DoneNotification> {
public:
    DoneNotes() : PubSub::Agent("DoneNotes") { subscribeAll(typeid(Slideshow::Object).name()); }
    void notify(const Slideshow::DoneNotification& message) override { slideshows.push_back(message.object); }
    std::vector<const Slideshow::Object*> slideshows;
};

class SlideshowBuilderTest : public testing::Test {
protected:
    // A new slideshow of the files, opened, and an emptied timeline.
    std::unique_ptr<Client> fresh(const std::vector<std::string>& slides, const std::vector<std::string>& music) {
        stack.requester.edit(stack.timeline(), [](Timeline::Object& copy) {
            copy.clips.clear();
            copy.links.clear();
        });
        auto made = std::make_unique<Client>();
        made->addSlides(slides);
        made->addAudios(music);
        if (!opened(*made, slides.size(), music.size()))
            return nullptr;
        return made;
    }
    // Adds the files, waits until they have opened, then edits the object.
    void prepare(const std::vector<std::string>& slides, const std::vector<std::string>& music,
                 const std::function<void(Slideshow::Object&)>& edit) {
        client.addSlides(slides);
        client.addAudios(music);
        ASSERT_TRUE(opened(client, slides.size(), music.size()));
        client.edit(edit);
    }
    // Builds and counts the timeline changes that the build made.
    int build(SlideshowBuilder& builder) {
        stack.journal.clear();
        builder.build(client.object());
        return stack.journal.count("Changed<Timeline>", stack.timeline());
    }
    const std::vector<std::string>& photos() {
        static const std::vector<std::string> paths = {turnedJpeg(), photo(480, 640, "green"),
                                                       photo(1001, 563, "blue")};
        return paths;
    }

    Stack stack;
    Client client;
    WarningCloser warnings;
    DoneNotes notes;
};

TEST_F(SlideshowBuilderTest, NormalModeWritesSlidesMusicAndTrimInAFewChanges) {
    struct Row {
        const char* name;
        Transition::TransitionsPack pack;
        std::vector<int> music;  // ms of each track
        std::vector<long long> durations;
        long long half;
        std::vector<std::pair<long long, long long>> musicClips;  // start, duration
        int changes;
    };
    const std::vector<Row> rows = {
        {"no transitions, no music", Transition::NoTransition, {}, {4000, 4000, 4000}, 0, {}, 1},
        {"a style", Transition::SimpleTransitions, {}, {5000, 6000, 6000}, 2000, {}, 1},
        {"music shorter", Transition::NoTransition, {5000}, {4000, 4000, 4000}, 0,
         {{0, 5000}, {5000, 5000}, {10000, 2000}}, 3},
        {"music equal", Transition::NoTransition, {12000}, {4000, 4000, 4000}, 0, {{0, 12000}}, 2},
        {"music longer", Transition::NoTransition, {20000}, {4000, 4000, 4000}, 0, {{0, 12000}}, 3},
        {"two tracks, one empty", Transition::NoTransition, {7000, 3000}, {4000, 4000, 4000}, 0,
         {{0, 7000}, {7000, 5000}}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> music;
        for (int ms : row.music)
            music.push_back(silence(ms));
        const auto held = fresh(photos(), music);
        ASSERT_NE(held, nullptr);
        Client& rowClient = *held;
        rowClient.edit([&](Slideshow::Object& copy) {
            copy.transitionPack = row.pack;
            copy.adjustSlidesToBeats = false;
        });
        if (row.name == std::string("two tracks, one empty"))
            rowClient.editAudio(rowClient.object()->audios[1],
                                [](Slideshow::Audio& copy) { copy.startPosition = copy.endPosition = 1000; });

        SlideshowBuilder builder(stack.timeline());
        builder.setTransitionSeed(7);
        bool done = false;
        QObject::connect(&builder, &SlideshowBuilder::done, [&] { done = true; });
        stack.journal.clear();
        builder.build(rowClient.object());
        EXPECT_TRUE(done);
        EXPECT_EQ(builder.state(), SlideshowBuilder::Done);
        EXPECT_EQ(stack.journal.count("Changed<Timeline>", stack.timeline()), row.changes);

        const auto slides = onTrack(stack.timeline(), TrackTypes::MainVideo);
        ASSERT_EQ(slides.size(), row.durations.size());
        const std::deque<std::string> pack =
            row.pack ? Transition::TransitionsPackRequester(row.pack).presets : std::deque<std::string>();
        long long start = 0;
        std::set<const Transition::Object*> transitions;
        for (std::size_t i = 0; i < slides.size(); ++i) {
            const Placed& s = slides[i];
            EXPECT_EQ(s.timing.timestamp, start) << i;
            EXPECT_EQ(s.timing.duration, row.durations[i]) << i;
            EXPECT_EQ(s.clip->type, Timeline::Clip::Video);
            EXPECT_TRUE(s.clip->unlimitedDuration);
            EXPECT_NE(s.clip->cropEnvelope, nullptr) << "pan and zoom is on by default";
            EXPECT_EQ(QString(*s.clip->name), QString(*rowClient.object()->slides[i]->name));
            EXPECT_NE(s.clip->file, rowClient.object()->slides[i]->file) << "the timeline opens a file of its own";
            EXPECT_EQ(QString(*s.clip->file->path), QString(*rowClient.object()->slides[i]->file->path));
            if (row.pack) {
                ASSERT_NE(s.clip->transition, nullptr);
                EXPECT_NE(std::find(pack.begin(), pack.end(), s.clip->transition->tag), pack.end());
                transitions.insert(s.clip->transition);
                EXPECT_EQ(s.timing.transitionHalf, row.half) << i;
            } else {
                EXPECT_EQ(s.clip->transition, nullptr);
                EXPECT_EQ(s.timing.transitionHalf, 0);
            }
            start += s.timing.duration;
        }
        if (row.pack) {
            EXPECT_EQ(transitions.size(), slides.size()) << "each clip owns its copy";
        }

        const auto musicClips = onTrack(stack.timeline(), TrackTypes::MainAudio);
        ASSERT_EQ(musicClips.size(), row.musicClips.size());
        for (std::size_t i = 0; i < musicClips.size(); ++i) {
            EXPECT_EQ(musicClips[i].timing.timestamp, row.musicClips[i].first) << i;
            EXPECT_EQ(musicClips[i].timing.duration, row.musicClips[i].second) << i;
            EXPECT_EQ(musicClips[i].clip->type, Timeline::Clip::Audio);
            EXPECT_EQ(musicClips[i].clip->rhythm, nullptr);
        }
        EXPECT_TRUE(warnings.titles.empty());
    }
}

TEST_F(SlideshowBuilderTest, TheSeedDecidesTheTransitionPicks) {
    prepare(std::vector<std::string>(6, photo(64, 48, "red")), {}, [](Slideshow::Object& copy) {
        copy.transitionPack = Transition::Random;
        copy.adjustSlidesToBeats = false;
    });
    const auto picks = [&](std::uint64_t seed) {
        auto* timeline = new Timeline::Object;
        stack.requester.add(timeline);
        SlideshowBuilder builder(timeline);
        builder.setTransitionSeed(seed);
        builder.build(client.object());
        std::vector<std::string> tags;
        for (const Placed& slide : onTrack(timeline, TrackTypes::MainVideo))
            tags.push_back(slide.clip->transition ? slide.clip->transition->tag : std::string());
        stack.requester.remove(timeline);
        return tags;
    };
    const std::vector<std::string> first = picks(11);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(picks(11), first);
    EXPECT_NE(picks(12), first);
}

TEST_F(SlideshowBuilderTest, TurnedSlidesGetOneTransposeAndNoZoomWhenItIsOff) {
    prepare(photos(), {}, [](Slideshow::Object&) {});
    const int angles[] = {0, 90, 270};
    for (int i = 0; i < 3; ++i)
        client.editSlide(client.object()->slides[i], [&](Slideshow::Slide& copy) { copy.angle = angles[i]; });
    SlideshowBuilder builder(stack.timeline());
    builder.setAutoPanAndZoom(false);
    build(builder);
    const auto slides = onTrack(stack.timeline(), TrackTypes::MainVideo);
    ASSERT_EQ(slides.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slides[i].clip->cropEnvelope, nullptr);
        if (angles[i] == 0) {
            EXPECT_TRUE(slides[i].clip->effects.empty()) << i;
            continue;
        }
        ASSERT_EQ(slides[i].clip->effects.size(), 1u) << i;
        const auto* turn = dynamic_cast<const Effect::Transpose*>(slides[i].clip->effects.front());
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(static_cast<int>(turn->angle), angles[i]);
    }
}

TEST_F(SlideshowBuilderTest, ABuildWaitsForOpeningFilesLeavesOutBrokenOnesAndUnselectsOldClips) {
    stack.requester.edit(stack.timeline(), [](Timeline::Object& copy) {
        auto* old = TimelineTests::makeClip(TimelineTests::mainClip('a', 0, 1000));
        copy.clips[old] = TimelineTests::timingOf(TimelineTests::mainClip('a', 0, 1000));
    });
    ASSERT_NE(stack.timeline()->selection, nullptr);
    const Timeline::Clip* old = stack.timeline()->clips.begin()->first;
    stack.requester.select(stack.timeline()->selection, {old});
    client.addSlides({photo(64, 48, "red"), Korvel::Test::Fixture("text.mp4")});
    client.edit([](Slideshow::Object& copy) { copy.adjustSlidesToBeats = false; });
    // The files go to the media controller now; none has opened yet.
    stack.slideshows.scheduledSlideAdd();
    ASSERT_EQ(client.object()->slides.size(), 2u);
    ASSERT_TRUE(client.object()->slides[0]->file->isOpening);

    SlideshowBuilder builder(stack.timeline());
    build(builder);
    ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
    EXPECT_TRUE(client.object()->slides[1]->isBroken);
    EXPECT_EQ(onTrack(stack.timeline(), TrackTypes::MainVideo).size(), 2u) << "the old clip and one slide";
    EXPECT_TRUE(stack.timeline()->selection->items.empty());
    EXPECT_EQ(notes.slideshows, (std::vector<const Slideshow::Object*>{client.object()}));
}

TEST_F(SlideshowBuilderTest, BeatModeCutsOnTheClicks) {
    struct Row {
        const char* name;
        std::vector<int> tracks;  // seconds of accented clicks
        long long minimum;
        Transition::TransitionsPack pack;
        std::vector<long long> cuts;
        std::vector<long long> musicStarts;
        long long half;
    };
    const std::vector<Row> rows = {
        {"one track", {20}, 2000, Transition::NoTransition, {0, 2000, 4000, 6000}, {0}, 0},
        {"one track with a style", {20}, 2000, Transition::SimpleTransitions, {0, 2000, 4000, 6000}, {0}, 500},
        // The first click at least 3 s after the last cut, accented or not.
        {"the minimum binding", {20}, 3000, Transition::NoTransition, {0, 3000, 6000, 9000}, {0}, 0},
        // Clicks every 500 ms of each 3 s track, on the axis from 0 to
        // 8500, thinned to 2 s.
        {"several tracks", {3, 3}, 2000, Transition::NoTransition, {0, 2000, 4000, 6000},
         {0, 3000, 6000}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> music;
        for (int seconds : row.tracks)
            music.push_back(clickTrack(seconds));
        const auto held = fresh(photos(), music);
        ASSERT_NE(held, nullptr);
        Client& rowClient = *held;
        rowClient.edit([&](Slideshow::Object& copy) {
            copy.transitionPack = row.pack;
            copy.slideMinDuration = row.minimum;
        });
        SlideshowBuilder builder(stack.timeline());
        std::vector<int> progress;
        QObject::connect(&builder, &SlideshowBuilder::progress, [&](int, int, int value) { progress.push_back(value); });
        stack.journal.clear();
        builder.build(rowClient.object());
        ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
        EXPECT_EQ(stack.journal.count("Changed<Timeline>", stack.timeline()), 2) << "all clips, then the trim";
        EXPECT_TRUE(warnings.titles.empty());

        const auto slides = onTrack(stack.timeline(), TrackTypes::MainVideo);
        ASSERT_EQ(slides.size(), 3u);
        expectBetweenCuts(slides, row.cuts);
        for (std::size_t i = 0; i < slides.size(); ++i)
            EXPECT_EQ(slides[i].timing.transitionHalf, row.half) << i;
        const auto musicClips = onTrack(stack.timeline(), TrackTypes::MainAudio);
        ASSERT_EQ(musicClips.size(), row.musicStarts.size());
        for (std::size_t i = 0; i < musicClips.size(); ++i) {
            EXPECT_EQ(musicClips[i].timing.timestamp, row.musicStarts[i]) << i;
            ASSERT_NE(musicClips[i].clip->rhythm, nullptr);
            EXPECT_EQ(musicClips[i].clip->rhythm->interval, row.minimum);
        }
        const Placed& last = musicClips.back();
        EXPECT_EQ(last.timing.timestamp + last.timing.duration, builder.totalDuration()) << "the music ends with the slides";
    }
}

TEST_F(SlideshowBuilderTest, MusicShorterThanTheShortestSlideLoopsUnderEverySlideWithCutsOnItsBeats) {
    struct Row {
        long long minimum;
        // The clicks of the 2 s loops, thinned to the minimum.
        std::vector<long long> cuts;
    };
    const std::vector<Row> rows = {{3000, {0, 3000, 6000, 9000}}, {5000, {0, 5000, 10000, 15000}}};
    constexpr long long loop = 2000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.minimum);
        warnings.titles.clear();
        const auto held = fresh(photos(), {clickTrack(2)});
        ASSERT_NE(held, nullptr);
        held->edit([&](Slideshow::Object& copy) { copy.slideMinDuration = row.minimum; });
        SlideshowBuilder builder(stack.timeline());
        builder.build(held->object());
        ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
        EXPECT_TRUE(warnings.titles.empty());

        const auto slides = onTrack(stack.timeline(), TrackTypes::MainVideo);
        ASSERT_EQ(slides.size(), 3u);
        expectBetweenCuts(slides, row.cuts);
        // The loops lie end to end from 0 up to the end of the slides; only
        // the last one is cut.
        const auto music = onTrack(stack.timeline(), TrackTypes::MainAudio);
        ASSERT_FALSE(music.empty());
        long long end = 0;
        for (std::size_t i = 0; i < music.size(); ++i) {
            EXPECT_EQ(music[i].timing.timestamp, end) << i;
            if (i + 1 < music.size()) {
                EXPECT_EQ(music[i].timing.duration, loop) << i;
            }
            end = music[i].timing.timestamp + music[i].timing.duration;
        }
        EXPECT_GE(end, builder.totalDuration()) << "music under every slide";
        EXPECT_LE(end, builder.totalDuration() + Timeline::Clip::MIN_DURATION);
    }
}

// Beats of one strength every 500 ms: each slide lasts the minimum, also
// where the music repeats.
TEST_F(SlideshowBuilderTest, OnAnEvenBeatEverySlideLastsTheMinimum) {
    const auto held = fresh(std::vector<std::string>(12, photo(64, 48, "red")), {evenClickTrack(7)});
    ASSERT_NE(held, nullptr);
    held->edit([](Slideshow::Object& copy) { copy.slideMinDuration = 2000; });
    SlideshowBuilder builder(stack.timeline());
    builder.build(held->object());
    ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
    EXPECT_TRUE(warnings.titles.empty());
    const auto slides = onTrack(stack.timeline(), TrackTypes::MainVideo);
    ASSERT_EQ(slides.size(), 12u);
    std::vector<long long> cuts;
    for (long long cut = 0; cut <= 24000; cut += 2000)
        cuts.push_back(cut);
    expectBetweenCuts(slides, cuts);
}

TEST_F(SlideshowBuilderTest, WithoutUsableBeatsTheWarningShowsOnceAndTheNormalModeBuilds) {
    struct Row {
        const char* name;
        std::string music;
        // The used range; none keeps the whole track.
        long long from, to;
    };
    const std::vector<Row> rows = {
        {"silence", silence(6000), -1, -1},
        {"a steady tone", steadyTone(6), -1, -1},
        {"clicks outside the used range", clickTrack(4), 100, 400},
        // No sound track: nothing to detect beats in.
        {"a track without sound", Korvel::Test::Fixture("regular.mkv"), -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        warnings.titles.clear();
        warnings.texts.clear();
        const auto held = fresh(photos(), {row.music});
        ASSERT_NE(held, nullptr);
        Client& rowClient = *held;
        const Slideshow::Audio* audio = rowClient.object()->audios.front();
        ASSERT_FALSE(audio->isBroken);
        if (row.from >= 0)
            rowClient.editAudio(audio, [&](Slideshow::Audio& copy) {
                copy.startPosition = row.from;
                copy.endPosition = row.to;
            });
        SlideshowBuilder builder(stack.timeline());
        builder.build(rowClient.object());
        ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
        ASSERT_EQ(warnings.titles.size(), 1u);
        EXPECT_EQ(warnings.titles.front(), "No beats detected");
        EXPECT_EQ(warnings.texts.front(),
                  "Sorry but we can not determine beats in your audios. Slideshow will be build without adjustment.");
        const auto slides = onTrack(stack.timeline(), TrackTypes::MainVideo);
        ASSERT_EQ(slides.size(), 3u);
        EXPECT_EQ(slides[2].timing.timestamp, 8000);
        const auto music = onTrack(stack.timeline(), TrackTypes::MainAudio);
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.back().timing.timestamp + music.back().timing.duration, 12000);
        EXPECT_EQ(music.front().timing.sourcePosition, std::max(row.from, 0LL));
    }
}

TEST_F(SlideshowBuilderTest, MusicWithoutSlidesOrSlidesWithoutMusicTimeWriteOnlyWhatIsThere) {
    prepare({}, {silence(3000)}, [](Slideshow::Object& copy) { copy.adjustSlidesToBeats = false; });
    {
        SlideshowBuilder builder(stack.timeline());
        bool done = false;
        QObject::connect(&builder, &SlideshowBuilder::done, [&] { done = true; });
        EXPECT_EQ(build(builder), 0) << "no slides, nothing written";
        EXPECT_TRUE(done);
        EXPECT_TRUE(stack.timeline()->clips.empty());
    }
    Client withSlides;
    withSlides.addSlides({photo(64, 48, "red")});
    withSlides.addAudios({silence(3000)});
    ASSERT_TRUE(opened(withSlides, 1, 1));
    // A track whose used range is empty adds no time and is left out.
    withSlides.editAudio(withSlides.object()->audios.front(),
                         [](Slideshow::Audio& copy) { copy.startPosition = copy.endPosition = 1000; });
    for (bool beats : {false, true}) {
        SCOPED_TRACE(beats ? "beat mode" : "normal mode");
        stack.requester.edit(stack.timeline(), [](Timeline::Object& copy) {
            copy.clips.clear();
            copy.links.clear();
        });
        withSlides.edit([&](Slideshow::Object& copy) { copy.adjustSlidesToBeats = beats; });
        SlideshowBuilder builder(stack.timeline());
        stack.journal.clear();
        builder.build(withSlides.object());
        EXPECT_EQ(builder.state(), SlideshowBuilder::Done);
        EXPECT_EQ(stack.journal.count("Changed<Timeline>", stack.timeline()), 1) << "the slides alone";
        EXPECT_EQ(onTrack(stack.timeline(), TrackTypes::MainVideo).size(), 1u);
        EXPECT_TRUE(onTrack(stack.timeline(), TrackTypes::MainAudio).empty());
    }
}

TEST_F(SlideshowBuilderTest, AnAbortAtEachWaitWritesNothing) {
    struct Row {
        const char* wait;
        std::function<void(SlideshowBuilder&)> arm;
    };
    const std::vector<Row> rows = {
        {"files opening", [](SlideshowBuilder& builder) { QTimer::singleShot(0, &builder, &SlideshowBuilder::abort); }},
        {"beats running",
         [](SlideshowBuilder& builder) {
             QObject::connect(&builder, &SlideshowBuilder::progress, &builder, &SlideshowBuilder::abort);
         }},
        {"beats done",
         [](SlideshowBuilder& builder) {
             QObject::connect(&builder, &SlideshowBuilder::beatsReady, &builder, &SlideshowBuilder::abort);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.wait);
        Client rowClient;
        const bool opening = row.wait == std::string("files opening");
        rowClient.addSlides({photo(64, 48, "red"), photo(48, 64, "blue")});
        rowClient.addAudios({clickTrack(opening ? 4 : 60)});
        if (opening) {
            // The files are handed to the media controller but not opened yet.
            stack.slideshows.scheduledSlideAdd();
            stack.slideshows.scheduledAudioAdd();
            ASSERT_TRUE(rowClient.object()->slides.front()->file->isOpening);
        } else {
            ASSERT_TRUE(opened(rowClient, 2, 1));
        }
        SlideshowBuilder builder(stack.timeline());
        row.arm(builder);
        bool done = false;
        QObject::connect(&builder, &SlideshowBuilder::done, [&] { done = true; });
        stack.journal.clear();
        builder.build(rowClient.object());
        EXPECT_FALSE(done);
        EXPECT_EQ(builder.state(), SlideshowBuilder::Aborted);
        EXPECT_EQ(stack.journal.count("Changed<Timeline>", stack.timeline()), 0);
        EXPECT_TRUE(stack.timeline()->clips.empty());
        EXPECT_TRUE(notes.slideshows.empty());
        TestSupport::settle();
    }
}

// The written slideshow played through the timeline's composition.
class SlideshowPlaybackTest : public testing::Test {
protected:
    Stack stack{Composition::Controller::Providers::Own};
    Client client;
    ProviderTests::Consumer<Media::Video, Korvel::Proc::IStreamVideo> videos;
};

TEST_F(SlideshowPlaybackTest, SlidesShowMidSlideAndMixAtTheTransitionsMidpoint) {
    client.addSlides({photo(320, 240, "red"), photo(320, 240, "blue")});
    ASSERT_TRUE(opened(client, 2, 0));
    client.edit([](Slideshow::Object& copy) { copy.transitionPack = Transition::Crossfades; });
    SlideshowBuilder builder(stack.timeline());
    builder.setAutoPanAndZoom(false);
    builder.build(client.object());
    ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
    // Red from 0 to 5000 ms, blue from 5000 to 11000, crossfading from 3000 to 7000.
    ASSERT_EQ(builder.totalDuration(), 11000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const Timeline::Object* timeline = stack.timeline();
        for (const auto& entry : timeline->clips)
            if (!entry.first->file->isOpened)
                return false;
        return timeline->composition && timeline->composition->range->to >= 11000;
    }));
    ProviderTests::pumpFor(50);
    const auto* stream = CompositionTest::availableStream(videos, stack.timeline()->composition->video);
    ASSERT_NE(stream, nullptr);

    const QColor first = CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, 1500));
    EXPECT_GT(first.red(), 200);
    EXPECT_LT(first.blue(), 50);
    const QColor second = CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, 9000));
    EXPECT_GT(second.blue(), 200);
    EXPECT_LT(second.red(), 50);
    const QColor middle = CompositionTest::colourAt(CompositionTest::frameAt(stream->impl, 5000));
    EXPECT_GT(middle.red(), 60) << "half red";
    EXPECT_GT(middle.blue(), 60) << "half blue";
    EXPECT_LT(middle.red(), 200);
    EXPECT_LT(middle.blue(), 200);
}

TEST(SlideshowBeatCuts, ThinningKeepsTheMinimumUpToTheLastTime) {
    using Slideshow::BeatCuts::thin;
    struct Row {
        std::set<long long> times;
        long long minimum;
        std::set<long long> kept;
    };
    const std::vector<Row> rows = {
        {{0, 1500000, 2500000}, 2000000, {0, 2500000}},
        {{0, 1000000}, 2000000, {0}},
        {{0, 2000000, 2500000, 4100000, 4200000}, 2000000, {0, 2000000, 4100000}},
        {{}, 2000000, {}},
        {{5, 6, 7}, 0, {5, 6, 7}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(thin(row.times, row.minimum), row.kept);
}

TEST(SlideshowBeatCuts, BeatsOfTheUsedRangeMoveToTheSlideshowAxis) {
    const std::map<long long, double> beats = {{500000, 1.0}, {1000000, 0.5}, {3000000, 0.7}, {4000000, 0.2}};
    EXPECT_EQ(Slideshow::BeatCuts::placed(beats, 1000, 4000, 10000),
              (std::map<long long, double>{{10000000, 0.5}, {12000000, 0.7}}));
    EXPECT_TRUE(Slideshow::BeatCuts::placed(beats, 4500, 9000, 0).empty());
}

}  // namespace
