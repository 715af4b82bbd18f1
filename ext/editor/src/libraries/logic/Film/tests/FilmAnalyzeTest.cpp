// The analysis stage over real scene and beat detection: videos of solid
// colours cut at known times become their scenes, music gets its beats,
// broken and removed files drop out, and each batch changes the analysed
// timeline once.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmAnalyze.h>
#include <logic/Film/FilmImport.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/VideoAnalysis/Messages.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace FilmTests;
using TestSupport::pumpUntil;

// One frame at 25 fps.
constexpr long long FRAME = 40;

// Counts the changes of a timeline that change its set of clips.
class ClipSetChanges : public Timeline::View {
public:
    explicit ClipSetChanges(const Timeline::Object* timeline) : PubSub::Agent("ClipSetChanges") {
        timelineObserve(timeline);
    }
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                         const Timeline::Object* after) override {
        Timeline::View::timelineChanged(timeline, before, after);
        std::set<const Timeline::Clip*> a, b;
        for (const auto& entry : std::as_const(before->clips))
            a.insert(entry.first);
        for (const auto& entry : std::as_const(after->clips))
            b.insert(entry.first);
        if (a != b)
            ++count;
    }
    using Timeline::View::timelineChanged;
    int count = 0;
};

// Hears the starts and cancellations of scene detections.
class Detections : public PubSub::Subscriber<VideoAnalysis::FileSceneDetectRequest, VideoAnalysis::CancelRequest> {
public:
    Detections() : PubSub::Agent("Detections") { subscribeAll(typeid(VideoAnalysis::SubscriptionObject).name()); }
    void notify(const VideoAnalysis::FileSceneDetectRequest&) override { ++started; }
    void notify(const VideoAnalysis::CancelRequest&) override { ++cancelled; }
    int started = 0;
    int cancelled = 0;
};

class FilmAnalyzeTest : public testing::Test {
protected:
    bool analysed() const { return !analyse.analyzed()->clips.empty() && !analyse.inProcess(); }
    // The scenes of the file on the analysed timeline, as (source, duration), by start.
    std::vector<Material::Scene> scenesOf(const std::string& path) const {
        std::vector<Material::Scene> scenes;
        for (const Timeline::Clip* clip : track(analyse.analyzed(), TrackTypes::MainVideo)) {
            if (!clip->file || !clip->file->path || clip->file->path->toStdString() != path)
                continue;
            const Timeline::ClipTiming& t = analyse.analyzed()->clips.at(clip);
            scenes.push_back({t.sourcePosition, t.duration});
        }
        return scenes;
    }

    Controllers controllers;
    Film::Controller controller;
    const Film::Object* film = controller.film();
    FilmImport import{film};
    FilmAnalyze analyse{import.timeline(), film};
    Adder adder{import.timeline()};
    Editor editor;
};

TEST_F(FilmAnalyzeTest, VideosAreCutIntoTheirScenes) {
    struct Row {
        const char* name;
        long long length;
        std::vector<long long> cuts;
        std::vector<Material::Scene> scenes;
    };
    const Row rows[] = {
        {"a short last piece joins the scene before it", 8000, {3000, 6000, 7400}, {{0, 3000}, {3000, 3000}, {6000, 2000}}},
        {"no cut found: one scene of the whole video", 3000, {}, {{0, 3000}}},
        {"one cut", 6000, {2500}, {{0, 2500}, {2500, 3500}}},
    };
    for (const Row& row : rows) {
        Film::Controller owner;
        FilmImport stage(owner.film());
        FilmAnalyze analysis(stage.timeline(), owner.film());
        Adder add(stage.timeline());
        const std::string path = colourCuts(row.length, row.cuts);
        add.video(path);
        ASSERT_TRUE(pumpUntil([&] { return !analysis.analyzed()->clips.empty() && !analysis.inProcess(); }))
            << row.name;
        std::vector<Material::Scene> got;
        const Timeline::Clip* imported = track(stage.timeline(), TrackTypes::MainVideo).front();
        for (const Timeline::Clip* clip : track(analysis.analyzed(), TrackTypes::MainVideo)) {
            const Timeline::ClipTiming& t = analysis.analyzed()->clips.at(clip);
            got.push_back({t.sourcePosition, t.duration});
            EXPECT_EQ(owner.film()->clipBindings.at(clip), imported) << row.name;
            EXPECT_EQ(t.timestamp, t.sourcePosition) << row.name << ": scenes lie where their video lies";
        }
        std::string text;
        for (const Material::Scene& scene : got)
            text += " [" + std::to_string(scene.source) + ", +" + std::to_string(scene.duration) + ")";
        ASSERT_EQ(got.size(), row.scenes.size()) << row.name << ":" << text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_LE(std::llabs(got[i].source - row.scenes[i].source), FRAME) << row.name << ":" << text;
            EXPECT_LE(std::llabs(got[i].duration - row.scenes[i].duration), FRAME) << row.name << ":" << text;
        }
    }
}

TEST_F(FilmAnalyzeTest, ABatchOfVideosAndMusicChangesTheAnalysedTimelineOnce) {
    ClipSetChanges changes(analyse.analyzed());
    std::vector<int> progress;
    QObject::connect(&analyse, &FilmAnalyze::progressChanged, [&](int p) { progress.push_back(p); });
    const std::string first = colourCuts(6000, {2500});
    const std::string second = colourCuts(3000, {});
    adder.video(first);
    adder.video(second);
    adder.audio(clickTrack(4000, 500, 4));
    ASSERT_TRUE(pumpUntil([&] { return analysed(); }));
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(150));

    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(scenesOf(first).size(), 2u);
    EXPECT_EQ(scenesOf(second).size(), 1u);
    const auto music = track(analyse.analyzed(), TrackTypes::MainAudio);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_NE(music.front()->rhythm, nullptr);
    EXPECT_GE(music.front()->rhythm->beats.size(), 2u) << "at least the loud clicks";
    for (const auto& beat : music.front()->rhythm->beats) {
        const long long offset = (beat.first + 250000) % 500000 - 250000;
        EXPECT_LE(std::llabs(offset), 25000) << "a beat at " << beat.first << " lies on a click every 0.5 s";
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(FilmAnalyzeTest, ABrokenFileIsLeftOut) {
    const std::string good = colourCuts(3000, {});
    adder.video(Korvel::Test::Fixture("text.mp4"));
    adder.video(good);
    ASSERT_TRUE(pumpUntil([&] { return analysed(); }));
    const auto imported = track(import.timeline(), TrackTypes::MainVideo);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_TRUE(imported[0]->broken);
    const auto scenes = track(analyse.analyzed(), TrackTypes::MainVideo);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(film->clipBindings.at(scenes.front()), imported[1]);
}

TEST_F(FilmAnalyzeTest, AFileRemovedWhileAnalysedCancelsItsDetection) {
    Detections detections;
    const std::string longer = colourCuts(90000, {30000, 60000});
    const std::string shorter = colourCuts(3000, {});
    adder.video(longer);
    adder.video(shorter);
    ASSERT_TRUE(pumpUntil([&] { return detections.started == 2; })) << "both start together";
    ASSERT_TRUE(analyse.inProcess());
    const Timeline::Clip* removed = track(import.timeline(), TrackTypes::MainVideo).front();
    editor.edit(import.timeline(), [&](Timeline::Object& t) { t.clips.erase(removed); });
    EXPECT_EQ(detections.cancelled, 1);
    ASSERT_TRUE(pumpUntil([&] { return analysed(); }));
    EXPECT_TRUE(scenesOf(longer).empty());
    EXPECT_EQ(scenesOf(shorter).size(), 1u);
}

TEST_F(FilmAnalyzeTest, RemovingAnImportClipTakesItsScenes) {
    const std::string first = colourCuts(6000, {2500});
    const std::string second = colourCuts(3000, {});
    adder.video(first);
    adder.video(second);
    ASSERT_TRUE(pumpUntil([&] { return analysed(); }));
    ASSERT_EQ(scenesOf(first).size(), 2u);
    const std::set<const Timeline::Clip*> owned = editor.ownedClips();
    const Timeline::Clip* removed = track(import.timeline(), TrackTypes::MainVideo).front();
    editor.edit(import.timeline(), [&](Timeline::Object& t) { t.clips.erase(removed); });
    EXPECT_TRUE(scenesOf(first).empty());
    const auto left = track(analyse.analyzed(), TrackTypes::MainVideo);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(analyse.analyzed()->clips.at(left.front()).timestamp, 0) << "the rest moves up";
    EXPECT_EQ(editor.ownedClips().size(), owned.size() - 3) << "the import clip and its two scenes are gone";
}

}  // namespace
