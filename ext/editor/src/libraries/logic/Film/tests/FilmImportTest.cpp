// The import stage over the real media controller and film strips: the
// order of the added files, their real lengths, strips and previews, and
// what a file that cannot be used leaves.
#include "FilmChainSupport.h"
#include "FilmTestSupport.h"

#include <logic/Film/Controller.h>
#include <logic/Film/FilmImport.h>

#include <interface/FilmStrip/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace FilmTests;
using TestSupport::pumpUntil;

// Hears whether a file is removed.
class FileWatch : public Media::View<Media::File> {
public:
    explicit FileWatch(const Media::File* file) : PubSub::Agent("FileWatch") { fileObserve(file); }
    void fileRemoved(const Media::File*) override { removed = true; }
    bool removed = false;
};

class FilmImportTest : public testing::Test {
protected:
    // The file names of a track's clips, in order.
    std::vector<std::string> names(TrackTypes::TrackType type) const {
        std::vector<std::string> names;
        for (const Timeline::Clip* clip : track(import.timeline(), type))
            names.push_back(clip->name ? clip->name->toStdString() : std::string());
        return names;
    }
    // Whether every clip's file has opened or failed.
    bool settled() const {
        for (const auto& entry : std::as_const(import.timeline()->clips))
            if (!entry.first->broken && !(entry.first->file && entry.first->file->isOpened))
                return false;
        return true;
    }
    bool packed(TrackTypes::TrackType type) const {
        long long t = 0;
        for (const Timeline::Clip* clip : track(import.timeline(), type)) {
            if (import.timeline()->clips.at(clip).timestamp != t)
                return false;
            t += import.timeline()->clips.at(clip).duration;
        }
        return true;
    }
    static std::string nameOf(const std::string& path) {
        return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    }

    Controllers controllers;
    Film::Controller controller;
    const Film::Object* film = controller.film();
    FilmImport import{film};
    Adder adder{import.timeline()};
    Editor editor;
};

TEST_F(FilmImportTest, FilesTakeTheirPlacesInTheOrderAndTheirRealLengths) {
    const std::string a = colourCuts(3000, {1000});
    const std::string b = colourCuts(2000, {});
    const std::string c = colourCuts(2500, {1200});
    const std::string d = colourCuts(1500, {});
    const std::string e = colourCuts(3500, {2000});
    const std::string song = clickTrack(2000, 500, 4);
    struct Row {
        const char* name;
        int position;
        std::string path;
        std::vector<std::string> order;
    };
    adder.video(a);
    adder.video(b);
    adder.video(c);
    ASSERT_TRUE(pumpUntil([&] { return import.timeline()->clips.size() == 3; }));
    EXPECT_EQ(names(TrackTypes::MainVideo), (std::vector<std::string>{nameOf(a), nameOf(b), nameOf(c)}));
    const Row rows[] = {
        {"position 0 goes first", 0, d, {nameOf(d), nameOf(a), nameOf(b), nameOf(c)}},
        {"a position past the end appends", 9, e, {nameOf(d), nameOf(a), nameOf(b), nameOf(c), nameOf(e)}},
    };
    for (const Row& row : rows) {
        adder.video(row.path, row.position);
        ASSERT_TRUE(pumpUntil([&] { return names(TrackTypes::MainVideo).size() == row.order.size(); })) << row.name;
        EXPECT_EQ(names(TrackTypes::MainVideo), row.order) << row.name;
    }
    adder.audio(song);
    ASSERT_TRUE(pumpUntil([&] { return import.timeline()->clipsAt(TrackTypes::MainAudio).size() == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return settled(); }));
    EXPECT_EQ(names(TrackTypes::MainVideo).size(), 5u) << "music stays off the video track";
    EXPECT_TRUE(packed(TrackTypes::MainVideo));
    EXPECT_TRUE(packed(TrackTypes::MainAudio));
    for (const Timeline::Clip* clip : track(import.timeline(), TrackTypes::MainVideo)) {
        EXPECT_NEAR(static_cast<double>(clip->sourceDuration), static_cast<double>(clip->file->length), 1.0);
        EXPECT_EQ(import.timeline()->clips.at(clip).duration, clip->sourceDuration);
        EXPECT_FALSE(clip->unlimitedDuration);
    }
}

TEST_F(FilmImportTest, VideosGetAStripOfElevenFramesAndPicturesOneWithAPreviewEach) {
    bool valid = false;
    QObject::connect(&import, &FilmImport::timelineValid, [&](bool v) { valid = v; });
    const std::string video = colourCuts(5000, {2000});
    adder.video(video);
    adder.video(still());
    const auto previews = [&] {
        const auto clips = track(import.timeline(), TrackTypes::MainVideo);
        return clips.size() == 2 && clips[0]->preview && clips[1]->preview;
    };
    ASSERT_TRUE(pumpUntil(previews));
    EXPECT_TRUE(valid);
    const auto clips = track(import.timeline(), TrackTypes::MainVideo);
    const FilmStrip::Object* videoStrip = film->clip2strip.at(clips[0]);
    const FilmStrip::Object* pictureStrip = film->clip2strip.at(clips[1]);
    std::vector<long long> positions;
    for (const auto& frame : videoStrip->frames)
        positions.push_back(frame.first);
    const long long step = clips[0]->file->length / 10;
    ASSERT_EQ(positions.size(), 11u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(positions[k], k * step);
    EXPECT_EQ(positions[10], clips[0]->file->length - 40) << "the start of the last frame at 25 fps";
    EXPECT_EQ(pictureStrip->frames.size(), 1u) << "a picture gets no further frames";
    EXPECT_EQ(clips[1]->sourceDuration, 4000);
    EXPECT_TRUE(clips[1]->unlimitedDuration);
    EXPECT_EQ(import.timeline()->clips.at(clips[1]).timestamp, clips[0]->sourceDuration);
}

TEST_F(FilmImportTest, EveryFrameOfAStripComesBackUpToTheLastFrameOfTheFile) {
    // The last frame, and only that one, has a colour of its own.
    adder.video(colourCuts(2000, {1960}));
    const FilmStrip::Object* strip = nullptr;
    const auto filled = [&] {
        const auto clips = track(import.timeline(), TrackTypes::MainVideo);
        const auto found = clips.size() == 1 ? film->clip2strip.find(clips[0]) : film->clip2strip.end();
        strip = found == film->clip2strip.end() ? nullptr : found->second;
        return strip && strip->frames.size() == 11 &&
               std::all_of(strip->frames.begin(), strip->frames.end(), [](const auto& f) { return f.second; });
    };
    const auto missing = [&] {
        std::string times;
        for (const auto& [time, image] : strip ? strip->frames : std::map<long long, const Types::Image*>())
            if (!image)
                times += std::to_string(time) + " ";
        return times;
    };
    ASSERT_TRUE(pumpUntil(filled)) << "frames without a picture at " << missing();
    const auto centre = [](const Types::Image* image) {
        return image->pixelColor(image->width() / 2, image->height() / 2).rgb() & 0xffffff;
    };
    const auto near = [](unsigned colour, unsigned wanted) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((colour >> shift) & 0xff) - int((wanted >> shift) & 0xff)) > 24)
                return false;
        return true;
    };
    const Types::Image* first = strip->frames.begin()->second;
    const auto [end, last] = *strip->frames.rbegin();
    EXPECT_TRUE(near(centre(first), colourOf(0))) << std::hex << centre(first);
    EXPECT_TRUE(near(centre(last), colourOf(1))) << "the frame at " << end << ": " << std::hex << centre(last);
}

TEST_F(FilmImportTest, AFileThatCannotBeUsedLeavesABrokenClip) {
    bool valid = false;
    int reports = 0;
    QObject::connect(&import, &FilmImport::timelineValid, [&](bool v) {
        valid = v;
        ++reports;
    });
    adder.video(Korvel::Test::Fixture("text.mp4"));
    adder.audio(colourCuts(2000, {}));
    ASSERT_TRUE(pumpUntil([&] { return settled() && import.timeline()->clips.size() == 2; }));
    for (const auto& [clip, timing] : std::as_const(import.timeline()->clips)) {
        EXPECT_TRUE(clip->broken) << "a file that fails and music without sound";
        EXPECT_EQ(timing.duration, 4000);
    }
    EXPECT_FALSE(valid);
    EXPECT_EQ(reports, 0);
}

TEST_F(FilmImportTest, ARemovedVideoTakesItsLinkedSoundAndItsFile) {
    adder.video(colourCuts(2000, {}, true));
    ASSERT_TRUE(pumpUntil([&] { return settled() && !import.timeline()->clips.empty(); }));
    const Timeline::Clip* video = track(import.timeline(), TrackTypes::MainVideo).front();
    FileWatch watch(video->file);
    // Linked sound of the video, as the clip collection would add it.
    auto* sound = new Timeline::Clip(*video);
    sound->type = Timeline::Clip::Audio;
    sound->file = nullptr;
    sound->preview = nullptr;
    editor.edit(import.timeline(), [&](Timeline::Object& t) {
        Timeline::ClipTiming timing = t.clips.at(video);
        timing.track = TrackTypes::LinkedAudio;
        t.clips[sound] = timing;
        Timeline::Link link;
        link.master = video;
        t.links[sound] = link;
    });
    ASSERT_EQ(import.timeline()->clips.size(), 2u);
    const std::set<const Timeline::Clip*> owned = editor.ownedClips();
    ASSERT_EQ(owned.count(video), 1u);

    editor.edit(import.timeline(), [&](Timeline::Object& t) { t.clips.erase(video); });
    EXPECT_TRUE(import.timeline()->clips.empty());
    EXPECT_TRUE(import.timeline()->links.empty());
    const std::set<const Timeline::Clip*> left = editor.ownedClips();
    EXPECT_EQ(left.count(video), 0u);
    EXPECT_EQ(left.count(sound), 0u);
    EXPECT_TRUE(film->clip2strip.empty());
    EXPECT_TRUE(watch.removed) << "the file leaves the media controller";
}

}  // namespace
