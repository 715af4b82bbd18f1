// The composition stage over hand-made analysed material: the picked
// scenes, their ends on beats, the music repeated and cut, the fades, the
// repeatability, and what a failing composition leaves.
#include "FilmTestSupport.h"

#include <logic/Film/Bindings.h>
#include <logic/Film/Controller.h>
#include <logic/Film/FilmCompose.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace FilmTests;

struct VideoSpec {
    bool still;
    std::vector<Material::Scene> scenes;
};

// A scene of the film: the index of its video, its source position and length.
struct Shot {
    int video;
    long long source;
    long long duration;
    bool operator==(const Shot& o) const {
        return std::tie(video, source, duration) == std::tie(o.video, o.source, o.duration);
    }
};

// A music clip of the film.
struct Span {
    long long start;
    long long duration;
    long long fadeOut;
    bool operator==(const Span& o) const {
        return std::tie(start, duration, fadeOut) == std::tie(o.start, o.duration, o.fadeOut);
    }
};

std::ostream& operator<<(std::ostream& out, const Shot& s) {
    return out << "{" << s.video << ", " << s.source << ", " << s.duration << "}";
}
std::ostream& operator<<(std::ostream& out, const Span& s) {
    return out << "{" << s.start << ", " << s.duration << ", fade " << s.fadeOut << "}";
}

// Throws from the addition of a clip while armed, as a failing model layer would.
class Thrower : public Timeline::View {
public:
    Thrower() : PubSub::Agent("Thrower") { Message::View<Timeline::Clip>::observeAll(); }
    void clipAdded(const Timeline::Clip*) override {
        if (!armed)
            return;
        ++thrown;
        throw std::out_of_range("a clip that the timeline does not hold");
    }
    bool armed = false;
    int thrown = 0;
};

// Counts the Changed notifications of one timeline.
class TimelineChanges : public Timeline::View {
public:
    explicit TimelineChanges(const Timeline::Object* timeline) : PubSub::Agent("TimelineChanges") {
        timelineObserve(timeline);
    }
    void timelineChanged(const Timeline::Object*) override { ++count; }
    using Timeline::View::timelineChanged;
    int count = -1;  // observing reports the start as a change
};

class FilmComposeTest : public testing::Test {
protected:
    // Material of the videos (each on a file of its own) and of the music.
    void build(const std::vector<VideoSpec>& videos, long long music, const std::map<long long, double>& beats) {
        for (std::size_t i = 0; i < videos.size(); ++i) {
            long long length = 0;
            for (const Material::Scene& scene : videos[i].scenes)
                length = std::max(length, scene.source + scene.duration);
            material.video(&files[i], length, videos[i].scenes, videos[i].still);
        }
        if (music > 0)
            material.music(&song, music, beats);
    }
    void settings(long long expected, bool fit) {
        editor.edit(film, [&](Film::Object& f) {
            f.expectedDuration = expected;
            f.fitDurationToAudio = fit;
        });
    }
    std::vector<Shot> shots() const {
        std::vector<Shot> shots;
        for (const Timeline::Clip* clip : track(compose.composed(), TrackTypes::MainVideo)) {
            const Timeline::ClipTiming& t = compose.composed()->clips.at(clip);
            shots.push_back({static_cast<int>(clip->file - files), t.sourcePosition, t.duration});
        }
        return shots;
    }
    std::vector<Span> spans() const {
        std::vector<Span> spans;
        for (const Timeline::Clip* clip : track(compose.composed(), TrackTypes::MainAudio)) {
            const Timeline::ClipTiming& t = compose.composed()->clips.at(clip);
            spans.push_back({t.timestamp, t.duration, t.fadeOutDuraion});
        }
        return spans;
    }
    long long length(TrackTypes::TrackType type) const {
        return compose.composed()->trackDuration(compose.composed()->trackTiming(type));
    }

    Film::Controller controller;
    const Film::Object* film = controller.film();
    Material material{film};
    FilmCompose compose{material.derived(), film};
    Editor editor;
    Media::File files[6];
    Media::File song;
};

TEST_F(FilmComposeTest, ScenesArePickedTrimmedToBeatsPackedCutAndFaded) {
    const std::vector<Material::Scene> six3s = {{0, 3000}, {3000, 3000}, {6000, 3000},
                                                {9000, 3000}, {12000, 3000}, {15000, 3000}};
    const std::vector<Material::Scene> five4s = {{0, 4000}, {4000, 4000}, {8000, 4000}, {12000, 4000}, {16000, 4000}};
    const VideoSpec sevenSeconds{false, {{0, 7000}}};
    // Equal beats every 500 ms: every scene's end moves to the earliest in
    // its window, half its length back.
    std::map<long long, double> steady;
    for (long long ms = 0; ms <= 20000; ms += 500)
        steady[ms] = 1.0;
    struct Row {
        const char* name;
        std::vector<VideoSpec> videos;
        long long music;
        std::map<long long, double> beats;
        long long expected;
        bool fit;
        long long length;
        std::size_t scenes;
        std::vector<Shot> shots;  // empty: the picks are not listed
        std::vector<Span> musicClips;
    };
    const Row rows[] = {
        {"30 s of 36 s of scenes: the music repeated once, cut at the last scene and faded",
         {{false, six3s}, {false, six3s}}, 20000, {}, 30000, false, 30000, 10, {},
         {{0, 20000, 0}, {20000, 10000, 1000}}},
        {"fitted to 60 s of music with 40 s of scenes: the video repeated, cut, the music not faded",
         {{false, five4s}, {false, five4s}}, 60000, {}, 5000, true, 60000, 15, {}, {{0, 60000, 0}}},
        {"a scene end moves to the strongest beat in its window and starts earlier in its source",
         {sevenSeconds, {false, {{500, 3000}}}}, 20000, {{8200, 0.9}, {10400, 0.5}}, 10000, false, 10400, 2,
         {{0, 0, 7000}, {1, 100, 3400}}, {{0, 10400, 1000}}},
        {"no beat in the window: the scene keeps its length",
         {sevenSeconds, {false, {{500, 3000}}}}, 20000, {{8200, 0.9}, {11000, 0.5}}, 10000, false, 10000, 2,
         {{0, 0, 7000}, {1, 500, 3000}}, {{0, 10000, 1000}}},
        {"the strongest of several beats, the earliest of equals; shortening keeps the source position",
         {sevenSeconds, {false, {{500, 3000}}}}, 20000, {{8600, 0.5}, {9000, 0.8}, {9500, 0.8}, {10400, 0.3}},
         10000, false, 9000, 2, {{0, 0, 7000}, {1, 500, 2000}}, {{0, 9000, 1000}}},
        {"a picture grows to a beat without moving in its source",
         {sevenSeconds, {true, {{500, 3000}}}}, 20000, {{10400, 0.5}}, 10000, false, 10400, 2,
         {{0, 0, 7000}, {1, 500, 3400}}, {{0, 10400, 1000}}},
        {"a picture from the start of its source can only shorten",
         {sevenSeconds, {true, {{0, 3000}}}}, 20000, {{9000, 0.4}, {10400, 0.9}}, 10000, false, 9000, 2,
         {{0, 0, 7000}, {1, 0, 2000}}, {{0, 9000, 1000}}},
        {"a film shorter than the first pick keeps one scene",
         {{false, {{0, 4000}, {4000, 4000}, {8000, 4000}}}}, 0, {}, 2000, false, 4000, 1, {}, {}},
        {"fitted to 20 s of music with scenes the beats halve: the picked scenes repeat to the music's end",
         {{false, six3s}, {false, six3s}}, 20000, steady, 5000, true, 20000, 14, {}, {{0, 20000, 0}}},
        {"fitting without music leaves no film", {{false, {{0, 4000}, {4000, 4000}}}}, 0, {}, 5000, true, 0, 0, {},
         {}},
    };
    for (const Row& row : rows) {
        Film::Controller owner;
        Material stuff(owner.film());
        FilmCompose stage(stuff.derived(), owner.film());
        for (std::size_t i = 0; i < row.videos.size(); ++i) {
            long long length = 0;
            for (const Material::Scene& scene : row.videos[i].scenes)
                length = std::max(length, scene.source + scene.duration);
            stuff.video(&files[i], length, row.videos[i].scenes, row.videos[i].still);
        }
        if (row.music > 0)
            stuff.music(&song, row.music, row.beats);
        editor.edit(owner.film(), [&](Film::Object& f) {
            f.expectedDuration = row.expected;
            f.fitDurationToAudio = row.fit;
        });
        stage.compose();

        const Timeline::Object* film = stage.composed();
        const std::vector<const Timeline::Clip*> scenes = track(film, TrackTypes::MainVideo);
        EXPECT_EQ(film->trackDuration(film->trackTiming(TrackTypes::MainVideo)), row.length) << row.name;
        ASSERT_EQ(scenes.size(), row.scenes) << row.name;
        std::vector<Shot> shots;
        long long start = 0;
        std::map<const Media::File*, long long> lastSource;
        for (const Timeline::Clip* scene : scenes) {
            const Timeline::ClipTiming& t = film->clips.at(scene);
            EXPECT_EQ(t.timestamp, start) << row.name << ": scenes lie end to end";
            start += t.duration;
            shots.push_back({static_cast<int>(scene->file - files), t.sourcePosition, t.duration});
            EXPECT_NE(Film::originOf(owner.film(), scene), scene) << row.name << ": every scene is bound";
        }
        if (!row.shots.empty()) {
            EXPECT_EQ(shots, row.shots) << row.name;
        }
        if (!scenes.empty()) {
            EXPECT_EQ(film->clips.at(scenes.front()).fadeInDuraion, 1000) << row.name;
            EXPECT_EQ(film->clips.at(scenes.back()).fadeOutDuraion, 1000) << row.name;
        }
        std::vector<Span> music;
        for (const Timeline::Clip* clip : track(film, TrackTypes::MainAudio)) {
            const Timeline::ClipTiming& t = film->clips.at(clip);
            music.push_back({t.timestamp, t.duration, t.fadeOutDuraion});
        }
        EXPECT_EQ(music, row.musicClips) << row.name;
    }
}

// A video of `length` ms cut into scenes of `scene` ms, the last one what is left.
std::vector<Material::Scene> cutEvery(long long length, long long scene) {
    std::vector<Material::Scene> scenes;
    for (long long at = 0; at < length; at += scene)
        scenes.push_back({at, std::min(scene, length - at)});
    return scenes;
}

// A film fitted to the music shows pictures from its start to the music's
// end, and shows every scene of the material once before any scene shows
// again, however much the beats shorten the picked scenes.
TEST_F(FilmComposeTest, AFilmFittedToTheMusicShowsEverySceneBeforeAnyRepeats) {
    // Equal beats every 500 ms: every scene's end moves to the earliest in
    // its window, half its length back.
    std::map<long long, double> steady;
    for (long long ms = 0; ms <= 60000; ms += 500)
        steady[ms] = 1.0;
    struct Row {
        const char* name;
        std::vector<long long> videos;  // their lengths, each cut every 3 s
        long long music;
        std::map<long long, double> beats;
        bool repeats;  // whether the material is too short for the music
    };
    const Row rows[] = {
        {"six clips of 55 s under 20 s of equal beats", {7000, 8000, 9000, 9000, 10000, 12000}, 20000, steady, false},
        {"12 s of scenes that the beats halve under 20 s of music", {6000, 6000}, 20000, steady, true},
        {"40 s of scenes under 60 s of music without beats", {20000, 20000}, 60000, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Film::Controller owner;
        Material stuff(owner.film());
        FilmCompose stage(stuff.derived(), owner.film());
        std::set<const Timeline::Clip*> material;
        for (std::size_t i = 0; i < row.videos.size(); ++i)
            for (const Timeline::Clip* scene : stuff.video(&files[i], row.videos[i], cutEvery(row.videos[i], 3000)))
                material.insert(scene);
        stuff.music(&song, row.music, row.beats);
        editor.edit(owner.film(), [](Film::Object& f) { f.fitDurationToAudio = true; });
        stage.compose();

        const Timeline::Object* film = stage.composed();
        EXPECT_EQ(film->trackDuration(film->trackTiming(TrackTypes::MainAudio)), row.music);
        long long start = 0;
        std::set<const Timeline::Clip*> shown;
        std::set<const Media::File*> clips;
        bool repeated = false;
        for (const Timeline::Clip* scene : track(film, TrackTypes::MainVideo)) {
            const Timeline::ClipTiming& t = film->clips.at(scene);
            EXPECT_EQ(t.timestamp, start) << "a black span before the scene at " << t.timestamp;
            start = t.timestamp + t.duration;
            const long long length = row.videos.at(static_cast<std::size_t>(scene->file - files));
            EXPECT_GE(t.sourcePosition, 0);
            EXPECT_LE(t.sourcePosition + t.duration, length) << "past the end of its video";
            const Timeline::Clip* analysed = owner.film()->clipBindings.at(scene);
            ASSERT_EQ(material.count(analysed), 1u);
            if (!shown.insert(analysed).second && !repeated) {
                repeated = true;
                EXPECT_EQ(shown.size(), material.size())
                    << "a scene repeats at " << t.timestamp << " ms while others were never shown";
            }
            clips.insert(scene->file);
        }
        EXPECT_EQ(start, row.music) << "pictures to the music's end";
        EXPECT_EQ(repeated, row.repeats);
        EXPECT_EQ(clips.size(), row.videos.size()) << "every clip is in the film";
    }
}

TEST_F(FilmComposeTest, PickedScenesFollowTheAnalysedOrder) {
    build({{false, {{0, 2000}, {2000, 2000}, {4000, 2000}, {6000, 2000}, {8000, 2000}}},
           {false, {{0, 2500}, {2500, 2500}, {5000, 2500}, {7500, 2500}}}},
          0, {});
    settings(9000, false);
    compose.compose();
    long long previous = -1;
    for (const Timeline::Clip* scene : track(compose.composed(), TrackTypes::MainVideo)) {
        const long long analysed = material.derived()->clips.at(film->clipBindings.at(scene)).timestamp;
        EXPECT_GT(analysed, previous);
        previous = analysed;
    }
    EXPECT_GE(length(TrackTypes::MainVideo), 9000);
    EXPECT_LT(length(TrackTypes::MainVideo), 9000 + 2500);
}

TEST_F(FilmComposeTest, EqualMaterialGivesTheSameFilmEveryTime) {
    std::vector<Material::Scene> scenes;
    for (long long s = 0; s < 8; ++s)
        scenes.push_back({s * 2500, 2500});
    build({{false, scenes}, {false, scenes}, {true, {{0, 4000}}}}, 15000, {{4100, 1.0}, {9000, 0.5}});
    settings(20000, false);
    compose.compose();
    const std::vector<Shot> first = shots();
    const std::vector<Span> firstMusic = spans();
    compose.compose();
    EXPECT_EQ(shots(), first);
    EXPECT_EQ(spans(), firstMusic);

    Film::Controller otherOwner;
    Material other(otherOwner.film());
    FilmCompose otherStage(other.derived(), otherOwner.film());
    for (int i = 0; i < 2; ++i)
        other.video(&files[i], 20000, scenes);
    other.video(&files[2], 4000, {{0, 4000}}, true);
    other.music(&song, 15000, {{4100, 1.0}, {9000, 0.5}});
    editor.edit(otherOwner.film(), [](Film::Object& f) { f.expectedDuration = 20000; });
    otherStage.compose();
    std::vector<Shot> again;
    for (const Timeline::Clip* clip : track(otherStage.composed(), TrackTypes::MainVideo)) {
        const Timeline::ClipTiming& t = otherStage.composed()->clips.at(clip);
        again.push_back({static_cast<int>(clip->file - files), t.sourcePosition, t.duration});
    }
    EXPECT_EQ(again, first) << "another stage on equal material";
}

TEST_F(FilmComposeTest, RecompositionsReleaseTheClipsTheyReplace) {
    std::vector<Material::Scene> scenes;
    for (long long s = 0; s < 10; ++s)
        scenes.push_back({s * 3000, 3000});
    build({{false, scenes}, {false, scenes}}, 20000, {{2900, 1.0}});
    settings(45000, false);
    compose.compose();
    const std::size_t owned = editor.ownedClips().size();
    const std::size_t bindings = film->clipBindings.size();
    const std::size_t composed = compose.composed()->clips.size();
    for (int i = 0; i < 20; ++i)
        compose.compose();
    EXPECT_EQ(editor.ownedClips().size(), owned);
    EXPECT_EQ(film->clipBindings.size(), bindings);
    EXPECT_EQ(compose.composed()->clips.size(), composed);
}

TEST_F(FilmComposeTest, AFailureInTheScheduledCompositionKeepsTheComposedFilm) {
    build({{false, {{0, 3000}, {3000, 3000}, {6000, 3000}}}}, 10000, {});
    settings(6000, false);
    compose.compose();
    const auto clips = compose.composed()->clips;
    const std::set<const Timeline::Clip*> owned = editor.ownedClips();
    const auto bindings = film->clipBindings;

    Thrower thrower;
    thrower.armed = true;
    settings(9000, false);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return thrower.thrown > 0; }));
    EXPECT_TRUE(compose.composed()->clips == clips);
    EXPECT_EQ(editor.ownedClips(), owned) << "what the composition made is gone";
    EXPECT_EQ(film->clipBindings, bindings);

    thrower.armed = false;
    settings(9500, false);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return length(TrackTypes::MainVideo) == 9000; }))
        << "the next trigger composes";
}

TEST_F(FilmComposeTest, TriggersWithinTheIntervalComposeOnce) {
    build({{false, {{0, 3000}, {3000, 3000}}}}, 0, {});
    TimelineChanges changes(compose.composed());
    settings(6000, false);
    material.editClip(track(material.derived(), TrackTypes::MainVideo).front(), [](Timeline::Clip& c) {
        c.volume = 20;
    });
    settings(6000, true);
    settings(6000, false);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return changes.count > 0; }));
    // Another composition would follow within the interval.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(changes.count, 1);
}

TEST(FindBeatTest, TheStrongestBeatOfTheWindowOrTheTimeItself) {
    const FilmCompose::Beats beats = {{1000000, 0.5}, {1500000, 0.9}, {1800000, 0.9}, {2500000, 1.0}};
    struct Row {
        const char* name;
        long long t;
        long long before;
        long long after;
        long long found;
    };
    const Row rows[] = {
        {"strongest, earliest of equals", 2000, 1000, 400, 1500},
        {"the window's end is open", 2000, 500, 500, 1500},
        {"a beat at the time itself counts", 2500, 1000, 1, 2500},
        {"nothing inside", 2200, 100, 200, 2200},
        {"the only beat before the time", 1200, 300, 0, 1000},
    };
    for (const Row& row : rows)
        EXPECT_EQ(findBeat(beats, row.t, {row.before, row.after}), row.found) << row.name;
    EXPECT_EQ(findBeat({}, 1234, {500, 500}), 1234) << "no beats";
}

}  // namespace
