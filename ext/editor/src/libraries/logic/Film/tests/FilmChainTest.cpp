// The film maker's stages together over real media, scene and beat
// detection: what an import clip's removal takes along at once, and what
// an edit of an import clip keeps of its analysis.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"

#include <logic/Film/Bindings.h>
#include <logic/Film/Controller.h>
#include <logic/Film/FilmAnalyze.h>
#include <logic/Film/FilmCompose.h>
#include <logic/Film/FilmImport.h>
#include <logic/Film/FilmToTimeline.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Film/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace FilmTests;
using TestSupport::pumpUntil;

class FilmChainTest : public testing::Test {
protected:
    FilmChainTest() { controller.setRoot(analyse.analyzed()); }

    // The clips of the timeline that come from the import clip.
    std::set<const Timeline::Clip*> from(const Timeline::Object* timeline, const Timeline::Clip* imported) const {
        std::set<const Timeline::Clip*> clips;
        for (const auto& entry : std::as_const(timeline->clips))
            if (Film::originOf(film, entry.first) == imported)
                clips.insert(entry.first);
        return clips;
    }
    // Video, then music, analysed and composed onto the preview.
    void compose(const std::vector<std::string>& videos, const std::string& music) {
        for (const std::string& video : videos)
            adder.video(video);
        adder.audio(music);
        ASSERT_TRUE(pumpUntil([&] {
            const auto scenes = track(compose_.composed(), TrackTypes::MainVideo);
            return !analyse.inProcess() && !track(analyse.analyzed(), TrackTypes::MainAudio).empty() &&
                   !scenes.empty() && track(preview.preview(), TrackTypes::MainVideo).size() == scenes.size();
        }));
    }

    Controllers controllers;
    Film::Controller controller;
    const Film::Object* film = controller.film();
    FilmImport import{film};
    FilmAnalyze analyse{import.timeline(), film};
    FilmCompose compose_{analyse.analyzed(), film};
    FilmToTimeline preview{compose_.composed(), film};
    Adder adder{import.timeline()};
    Editor editor;
};

TEST_F(FilmChainTest, ARemovedImportClipTakesItsComposedScenesAtOnceSoARebuildFindsNoneOfIt) {
    const std::string kept = colourCuts(6000, {3000});
    compose({colourCuts(6000, {2000, 4000}), kept}, clickTrack(20000, 500, 4));
    const Timeline::Clip* video = track(import.timeline(), TrackTypes::MainVideo).front();
    const Timeline::Clip* music = track(import.timeline(), TrackTypes::MainAudio).front();
    std::set<const Timeline::Clip*> gone = from(compose_.composed(), video);
    const std::set<const Timeline::Clip*> sound = from(compose_.composed(), music);
    ASSERT_FALSE(gone.empty());
    ASSERT_FALSE(sound.empty());
    gone.insert(sound.begin(), sound.end());

    // Their files go with them; the next composition is 100 ms away.
    editor.edit(import.timeline(), [&](Timeline::Object& t) {
        t.clips.erase(video);
        t.clips.erase(music);
    });
    for (const Timeline::Clip* clip : gone)
        EXPECT_EQ(std::as_const(compose_.composed()->clips).count(clip), 0u) << "a composed clip of a removed one";
    for (const auto& entry : std::as_const(film->clipBindings))
        EXPECT_EQ(gone.count(entry.first), 0u) << "the binding of a composed clip of a removed one";
    preview.build();
    const auto shown = track(preview.preview(), TrackTypes::MainVideo);
    ASSERT_FALSE(shown.empty());
    for (const Timeline::Clip* scene : shown)
        EXPECT_EQ(scene->file->path->toStdString(), kept);
    EXPECT_TRUE(track(preview.preview(), TrackTypes::MainAudio).empty());

    ASSERT_TRUE(pumpUntil([&] { return track(compose_.composed(), TrackTypes::MainVideo).size() == 2; }))
        << "the next composition, of the kept video's two scenes";
}

TEST_F(FilmChainTest, AnEditOfTheImportMusicKeepsItsAnalysedBeats) {
    compose({colourCuts(6000, {3000})}, clickTrack(20000, 500, 4));
    const Timeline::Clip* music = track(import.timeline(), TrackTypes::MainAudio).front();
    const Timeline::Clip* analysed = track(analyse.analyzed(), TrackTypes::MainAudio).front();
    ASSERT_NE(analysed->rhythm, nullptr);
    const BeatDetection::Object* rhythm = analysed->rhythm;
    ASSERT_FALSE(rhythm->beats.empty());

    editor.edit(music, [](Timeline::Clip& c) { c.volume = 40; });
    EXPECT_EQ(analysed->volume, 40) << "the edit reaches the analysed clip";
    EXPECT_EQ(analysed->rhythm, rhythm) << "with its beats";
    // The next composition still finds the beats.
    ASSERT_TRUE(pumpUntil([&] {
        const auto composed = track(compose_.composed(), TrackTypes::MainAudio);
        return !composed.empty() && composed.front()->volume == 40;
    }));
    for (const Timeline::Clip* clip : track(compose_.composed(), TrackTypes::MainAudio))
        EXPECT_EQ(clip->rhythm, rhythm);
    EXPECT_FALSE(compose_.allBeats(compose_.composed()).empty());
}

}  // namespace
