#include <logic/Timeline/ClipBuilder.h>

#include <interface/Effect/PictureInPicture.h>
#include <interface/FilePreset/Preset.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/Clip.h>

#include <scenebase/Transforms.h>

#include <QtCore/QRectF>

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
        for (const auto* list : {&product.video, &product.audio})
            for (const auto& d : *list) {
                for (const Effect::Object* effect : d.clip->effects)
                    delete effect;
                delete d.clip;
            }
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
    Product built(Timeline::buildClipsFromFile(1920, 1080, &fake.file, {row.asked, 0}));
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
    Product built(Timeline::buildClipsFromFile(1920, 1080, &fake.file, {TrackTypes::OverlayVideo, 2}, &preset));

    ASSERT_EQ(built.product.video.size(), 2u);
    EXPECT_EQ(built.product.video[0].timing.track, TrackTypes::MainVideo);
    EXPECT_EQ(built.product.video[1].timing.track, TrackTypes::OverlayVideo);
    EXPECT_EQ(built.product.video[1].timing.trackLevel, 2);
    EXPECT_EQ(built.product.links.at(built.product.video[1].clip).master, built.product.video[0].clip);
    ASSERT_EQ(built.product.audio.size(), 1u);
    EXPECT_EQ(built.product.audio[0].timing.track, TrackTypes::LinkedAudio);
    EXPECT_TRUE(built.product.video[1].clip->effects.empty()) << "an unhinted overlay takes the default placement";
}

TEST(ClipBuilderPresetTest, AnOverlayTrackWithoutAMainTrackIsNotLinked) {
    FakeFile fake(1, 0);
    FilePreset::Preset preset;
    preset.video2info[0].type = TrackTypes::OverlayVideo;
    preset.video2info[0].trackLevel = 1;
    Product built(Timeline::buildClipsFromFile(1920, 1080, &fake.file, {TrackTypes::None, 0}, &preset));

    ASSERT_EQ(built.product.video.size(), 1u);
    EXPECT_EQ(built.product.video[0].timing.track, TrackTypes::OverlayVideo);
    EXPECT_TRUE(built.product.links.empty());
    EXPECT_TRUE(built.product.video[0].clip->effects.empty()) << "no main video to place the picture in";
}

// A screen recording with a camera picture: the frame of the timeline, the
// sizes of the screen and of the camera, the hints' corner and scale, and
// the rectangle of the frame where the camera picture shows.
struct PipRow {
    const char* name;
    QSizeF frame;
    QSizeF screen;
    QSizeF camera;
    Types::ClipInfo::Position position;
    double scale;
    QRectF shown;
};

class ClipBuilderPipTest : public testing::TestWithParam<PipRow> {};

TEST_P(ClipBuilderPipTest, TheCameraShowsInTheHintedCornerOfTheScreen) {
    const PipRow& row = GetParam();
    FakeFile fake(2, 1);
    fake.videoTracks[0].width = static_cast<int>(row.screen.width());
    fake.videoTracks[0].height = static_cast<int>(row.screen.height());
    fake.videoTracks[1].width = static_cast<int>(row.camera.width());
    fake.videoTracks[1].height = static_cast<int>(row.camera.height());
    FilePreset::Preset preset;
    preset.video2info[0].type = TrackTypes::MainVideo;
    preset.video2info[1].type = TrackTypes::OverlayVideo;
    preset.video2info[1].trackLevel = 1;
    preset.video2info[1].position = row.position;
    preset.video2info[1].pipScale = row.scale;
    preset.audio2info[0].type = TrackTypes::MainVideo;
    Product built(Timeline::buildClipsFromFile(static_cast<int>(row.frame.width()), static_cast<int>(row.frame.height()),
                                               &fake.file, {TrackTypes::None, 0}, &preset));

    ASSERT_EQ(built.product.video.size(), 2u);
    EXPECT_TRUE(built.product.video[0].clip->effects.empty()) << "the screen fills the frame";
    const Timeline::Clip* camera = built.product.video[1].clip;
    ASSERT_EQ(built.product.video[1].timing.track, TrackTypes::OverlayVideo);
    ASSERT_EQ(camera->effects.size(), 1u);
    const auto* pip = dynamic_cast<const Effect::PictureInPicture*>(camera->effects.front());
    ASSERT_NE(pip, nullptr);

    // The camera picture as the composition fits it into the frame, then
    // placed by the effect.
    const QRectF frame(QPointF(0, 0), row.frame);
    const QSizeF fitted = row.camera.scaled(row.frame, Qt::KeepAspectRatio);
    const QRectF picture(QPointF((row.frame.width() - fitted.width()) / 2, (row.frame.height() - fitted.height()) / 2),
                         fitted);
    const QRectF shown = FromUniform(frame, pip->transform.toQTransform()).mapRect(picture);
    EXPECT_NEAR(shown.left(), row.shown.left(), 1e-6);
    EXPECT_NEAR(shown.top(), row.shown.top(), 1e-6);
    EXPECT_NEAR(shown.width(), row.shown.width(), 1e-6);
    EXPECT_NEAR(shown.height(), row.shown.height(), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, ClipBuilderPipTest,
    testing::Values(
        PipRow{"BottomRight", {1920, 1080}, {1920, 1080}, {640, 480}, Types::ClipInfo::BottomRight, 0.25,
               {1560, 810, 360, 270}},
        PipRow{"TopRight", {1920, 1080}, {1920, 1080}, {640, 480}, Types::ClipInfo::TopRight, 0.25,
               {1560, 0, 360, 270}},
        PipRow{"TopLeft", {1920, 1080}, {1920, 1080}, {640, 480}, Types::ClipInfo::TopLeft, 0.25, {0, 0, 360, 270}},
        PipRow{"BottomLeft", {1920, 1080}, {1920, 1080}, {640, 480}, Types::ClipInfo::BottomLeft, 0.25,
               {0, 810, 360, 270}},
        PipRow{"NoCornerIsTopLeft", {1920, 1080}, {1920, 1080}, {640, 480}, Types::ClipInfo::None, 0.25,
               {0, 0, 360, 270}},
        // A 4:3 screen stands in the middle of a 16:9 frame; the camera
        // takes the corner of the screen, not of the frame.
        PipRow{"InTheCornerOfALetterboxedScreen", {1920, 1080}, {1440, 1080}, {1280, 720},
               Types::ClipInfo::BottomRight, 0.5, {720, 540, 960, 540}},
        PipRow{"AnUprightCameraOnASmallerFrame", {1280, 720}, {1920, 1080}, {480, 640}, Types::ClipInfo::TopRight, 0.3,
               {1064, 0, 216, 288}}),
    [](const testing::TestParamInfo<PipRow>& info) { return std::string(info.param.name); });

}  // namespace
