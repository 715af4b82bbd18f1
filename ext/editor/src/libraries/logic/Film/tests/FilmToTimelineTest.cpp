// The preview stage over the editor's real timeline controller: the
// preview's clips, linked sound and zoom, the balance, and how rebuilds
// follow the composed timeline.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmToTimeline.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace FilmTests;
using TestSupport::pumpUntil;

class FilmToTimelineTest : public testing::Test {
protected:
    FilmToTimelineTest() {
        QObject::connect(&stage, &FilmToTimeline::timelineValid, [this](bool v) { valid.push_back(v); });
    }
    const Timeline::Object* preview() const { return stage.preview(); }
    std::vector<const Timeline::Clip*> clipsOf(TrackTypes::TrackType type) const { return track(preview(), type); }
    // The film: two scenes of a video with sound, one of a silent video,
    // a picture and music.
    void compose() {
        material.video(withSound, 2000, {{0, 1000}, {1000, 1000}});
        material.video(silent, 3000, {{0, 3000}});
        material.video(picture, 4000, {{0, 3000}}, true);
        material.music(song, 1000, {});
    }
    void rest() { TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(100)); }

    Controllers controllers;
    const Media::File* withSound = controllers.chain.open(colourCuts(2000, {}, true));
    const Media::File* silent = controllers.chain.open(colourCuts(3000, {}));
    const Media::File* picture = controllers.chain.open(still());
    const Media::File* song = controllers.chain.open(Korvel::Test::Fixture("tone.wav"));
    Film::Controller controller;
    const Film::Object* film = controller.film();
    Material material{film};
    FilmToTimeline stage{material.derived(), film};
    Editor editor;
    std::vector<bool> valid;
};

TEST_F(FilmToTimelineTest, ThePreviewHoldsCopiesWithLinkedSoundForVideosWithSoundAndZoomOnPictures) {
    compose();
    ASSERT_TRUE(pumpUntil([&] { return clipsOf(TrackTypes::MainVideo).size() == 4; }));
    EXPECT_EQ(valid, std::vector<bool>{true}) << "one rebuild for the burst";
    const auto videos = clipsOf(TrackTypes::MainVideo);
    const auto sounds = clipsOf(TrackTypes::LinkedAudio);
    const auto music = clipsOf(TrackTypes::MainAudio);
    ASSERT_EQ(sounds.size(), 2u) << "the two scenes of the video with sound";
    ASSERT_EQ(music.size(), 1u);
    for (const Timeline::Clip* sound : sounds) {
        const Timeline::Clip* master = preview()->links.at(sound).master;
        EXPECT_EQ(*master->file->path, *withSound->path);
        EXPECT_EQ(master->file, sound->file);
        EXPECT_EQ(preview()->clips.at(sound).timestamp, preview()->clips.at(master).timestamp);
        EXPECT_EQ(sound->type, Timeline::Clip::Audio);
    }
    const Media::File* sources[] = {withSound, withSound, silent, picture};
    for (std::size_t i = 0; i < videos.size(); ++i) {
        EXPECT_EQ(*videos[i]->file->path, *sources[i]->path) << i;
        EXPECT_NE(videos[i]->file, sources[i]) << "a new file of the same path";
        EXPECT_EQ(videos[i]->cropEnvelope != nullptr, sources[i] == picture) << "zoom on the picture only, " << i;
    }
    EXPECT_EQ(music.front()->rhythm, nullptr);
    EXPECT_EQ(*music.front()->file->path, *song->path);
}

TEST_F(FilmToTimelineTest, TheBalanceSetsTheVolumesWithoutARebuild) {
    compose();
    ASSERT_TRUE(pumpUntil([&] { return clipsOf(TrackTypes::MainVideo).size() == 4; }));
    const auto before = preview()->clips;
    const Envelope::Transformation* zoom = clipsOf(TrackTypes::MainVideo).back()->cropEnvelope;
    struct Row {
        int balance;
        int music;
        int native;
    };
    const Row rows[] = {{40, 100, 60}, {-25, 75, 100}, {250, 100, 0}, {-100, 0, 100}, {0, 100, 100}};
    for (const Row& row : rows) {
        editor.edit(film, [&](Film::Object& f) { f.audioBalance = row.balance; });
        for (const Timeline::Clip* clip : clipsOf(TrackTypes::MainAudio))
            EXPECT_EQ(clip->volume, row.music) << "balance " << row.balance;
        for (const Timeline::Clip* clip : clipsOf(TrackTypes::LinkedAudio))
            EXPECT_EQ(clip->volume, row.native) << "balance " << row.balance;
    }
    rest();
    EXPECT_TRUE(preview()->clips == before) << "the same clips";
    EXPECT_EQ(clipsOf(TrackTypes::MainVideo).back()->cropEnvelope, zoom) << "the same zoom";
    EXPECT_EQ(valid.size(), 1u);

    editor.edit(film, [](Film::Object& f) { f.audioBalance = -60; });
    stage.build();
    EXPECT_EQ(clipsOf(TrackTypes::MainAudio).front()->volume, 40) << "a rebuild takes the balance too";
    EXPECT_EQ(clipsOf(TrackTypes::LinkedAudio).front()->volume, 100);
    EXPECT_NE(clipsOf(TrackTypes::MainVideo).back()->cropEnvelope, zoom) << "a new zoom each rebuild";
}

TEST_F(FilmToTimelineTest, ABurstOfChangesRebuildsOnce) {
    compose();
    ASSERT_TRUE(pumpUntil([&] { return valid.size() == 1; }));
    for (int i = 0; i < 10; ++i)
        material.editClip(track(material.derived(), TrackTypes::MainVideo)[i % 4],
                          [i](Timeline::Clip& c) { c.volume = 50 + i; });
    ASSERT_TRUE(pumpUntil([&] { return valid.size() == 2; }));
    rest();
    EXPECT_EQ(valid.size(), 2u);
}

TEST_F(FilmToTimelineTest, WithoutAutomaticRebuildsOnlyBuildFillsThePreview) {
    stage.enableAutoRebuild(false);
    compose();
    rest();
    EXPECT_TRUE(preview()->clips.empty());
    EXPECT_TRUE(valid.empty());
    stage.build();
    EXPECT_EQ(clipsOf(TrackTypes::MainVideo).size(), 4u);
    EXPECT_EQ(valid, std::vector<bool>{true});
}

TEST_F(FilmToTimelineTest, OnlyClipsThatComeFromTheImportAppear) {
    compose();
    ASSERT_TRUE(pumpUntil([&] { return valid.size() == 1; }));
    const Timeline::Clip* stray = track(material.derived(), TrackTypes::MainVideo)[2];
    editor.edit(film, [&](Film::Object& f) { f.clipBindings.erase(stray); });
    stage.build();
    EXPECT_EQ(clipsOf(TrackTypes::MainVideo).size(), 3u);

    material.editDerived([](Timeline::Object& t) { t.clips.clear(); });
    ASSERT_TRUE(pumpUntil([&] { return valid.size() == 3; }));
    EXPECT_FALSE(valid.back());
    EXPECT_TRUE(preview()->clips.empty());
}

}  // namespace
