#include <logic/Timeline/ClipBuilder.h>

#include <interface/FilePreset/Preset.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/Clip.h>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using TrackTypes::TrackType;

// An opened file with the given tracks, 7000 ms long.
class FakeFile {
public:
    FakeFile(int videos, int audios, bool image = false) {
        file.length = 7000;
        for (int i = 0; i < videos; ++i) {
            videoTracks.emplace_back();
            videoTracks.back().isImage = image;
            videoTracks.back().file = &file;
            file.videoTracks.push_back(&videoTracks.back());
        }
        for (int i = 0; i < audios; ++i) {
            audioTracks.emplace_back();
            audioTracks.back().file = &file;
            file.audioTracks.push_back(&audioTracks.back());
        }
    }

    Media::File file;
    std::deque<Media::File::Track::Video> videoTracks;
    std::deque<Media::File::Track::Audio> audioTracks;
};

// The product's clips are the caller's.
struct Product {
    explicit Product(Timeline::FileProduct p) : product(std::move(p)) {}
    ~Product() {
        for (const auto& d : product.video)
            delete d.clip;
        for (const auto& d : product.audio)
            delete d.clip;
    }
    Timeline::FileProduct product;
};

struct BuildRow {
    const char* name;
    int videos;
    int audios;
    bool image;
    TrackType asked;
    std::vector<TrackType> videoTracks;
    std::vector<TrackType> audioTracks;
    long long videoLength;
    bool audioLinkedToVideo;
};

class ClipBuilderTest : public testing::TestWithParam<BuildRow> {};

TEST_P(ClipBuilderTest, BuildsTheClipsOfAFile) {
    const BuildRow& row = GetParam();
    FakeFile fake(row.videos, row.audios, row.image);
    Product built(Timeline::buildClipsFromFile(&fake.file, {row.asked, 0}));
    const Timeline::FileProduct& p = built.product;

    std::vector<TrackType> videoTracks, audioTracks;
    for (const auto& d : p.video)
        videoTracks.push_back(d.timing.track);
    for (const auto& d : p.audio)
        audioTracks.push_back(d.timing.track);
    EXPECT_EQ(videoTracks, row.videoTracks);
    EXPECT_EQ(audioTracks, row.audioTracks);
    if (!p.video.empty()) {
        const Timeline::Clip* video = p.video.front().clip;
        EXPECT_EQ(video->type, Timeline::Clip::Video);
        EXPECT_EQ(video->sourceDuration, row.videoLength);
        EXPECT_EQ(p.video.front().timing.duration, row.videoLength);
        EXPECT_EQ(video->unlimitedDuration, row.image);
        EXPECT_EQ(video->file, &fake.file);
    }
    if (!p.audio.empty()) {
        const auto link = p.links.find(p.audio.front().clip);
        EXPECT_EQ(link != p.links.end() && link->second.master == p.video.front().clip, row.audioLinkedToVideo);
        EXPECT_EQ(p.audio.front().clip->sourceDuration, 7000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ClipBuilderTest,
    testing::Values(
        BuildRow{"VideoWithSound", 1, 1, false, TrackTypes::None, {TrackTypes::MainVideo}, {TrackTypes::LinkedAudio},
                 7000, true},
        BuildRow{"VideoAskedForTheOverlayTrack", 1, 1, false, TrackTypes::OverlayVideo, {TrackTypes::OverlayVideo},
                 {TrackTypes::LinkedAudio}, 7000, true},
        BuildRow{"VideoWithoutSound", 1, 0, false, TrackTypes::None, {TrackTypes::MainVideo}, {}, 7000, false},
        BuildRow{"AudioAskedForTheMainVideoTrack", 0, 1, false, TrackTypes::MainVideo, {}, {TrackTypes::MainAudio}, 0,
                 false},
        BuildRow{"AudioAskedForTheSecondAudioTrack", 0, 1, false, TrackTypes::SecondAudio, {},
                 {TrackTypes::SecondAudio}, 0, false},
        BuildRow{"StillPicture", 1, 0, true, TrackTypes::None, {TrackTypes::MainVideo}, {}, 4000, false},
        BuildRow{"StillPictureWithSound", 1, 1, true, TrackTypes::None, {TrackTypes::MainVideo},
                 {TrackTypes::LinkedAudio}, 7000, true},
        BuildRow{"NoTracks", 0, 0, false, TrackTypes::None, {}, {}, 0, false}),
    [](const testing::TestParamInfo<BuildRow>& info) { return std::string(info.param.name); });

TEST(ClipBuilderPresetTest, ATrackWithoutAHintTakesTheAskedForPlace) {
    FakeFile fake(2, 1);
    FilePreset::Preset preset;
    preset.video2info[0].type = TrackTypes::MainVideo;
    // No hint for the second video track nor for the audio track.
    Product built(Timeline::buildClipsFromFile(&fake.file, {TrackTypes::OverlayVideo, 2}, &preset));

    ASSERT_EQ(built.product.video.size(), 2u);
    EXPECT_EQ(built.product.video[0].timing.track, TrackTypes::MainVideo);
    EXPECT_EQ(built.product.video[1].timing.track, TrackTypes::OverlayVideo);
    EXPECT_EQ(built.product.video[1].timing.trackLevel, 2);
    EXPECT_EQ(built.product.links.at(built.product.video[1].clip).master, built.product.video[0].clip);
    ASSERT_EQ(built.product.audio.size(), 1u);
    EXPECT_EQ(built.product.audio[0].timing.track, TrackTypes::LinkedAudio);
}

TEST(ClipBuilderPresetTest, AnOverlayTrackWithoutAMainTrackIsNotLinked) {
    FakeFile fake(1, 0);
    FilePreset::Preset preset;
    preset.video2info[0].type = TrackTypes::OverlayVideo;
    preset.video2info[0].trackLevel = 1;
    Product built(Timeline::buildClipsFromFile(&fake.file, {TrackTypes::None, 0}, &preset));

    ASSERT_EQ(built.product.video.size(), 1u);
    EXPECT_EQ(built.product.video[0].timing.track, TrackTypes::OverlayVideo);
    EXPECT_TRUE(built.product.links.empty());
}

}  // namespace
