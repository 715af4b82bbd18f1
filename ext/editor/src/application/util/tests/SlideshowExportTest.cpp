// A slideshow written into a project timeline by the builder and exported
// through the transcoder like any project, checked with ffprobe.
#include "ExportTestSupport.h"
#include "ShakyClip.h"
#include "SlideshowTestSupport.h"

#include <logic/Slideshow/SlideshowBuilder.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace SlideshowTests;

TEST(SlideshowExport, TheWrittenSlideshowExportsWithItsMusicAndLength) {
    ExportTests::Resources resources;
    Stack stack{Composition::Controller::Providers::Own};
    Client client;
    // A small picture keeps the encoding short.
    stack.requester.edit(stack.timeline(), [](Timeline::Object& copy) {
        copy.width = 320;
        copy.height = 240;
    });
    client.addSlides({photo(320, 240, "red"), photo(240, 320, "blue"), photo(333, 211, "green")});
    client.addAudios({silence(2500)});
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        return client.object()->slides.size() == 3 && client.object()->audios.size() == 1 && client.settled();
    }));
    client.edit([](Slideshow::Object& copy) {
        copy.slideDefaultDuration = 1000;
        copy.transitionMaxDuration = 400;
        copy.transitionPack = Transition::Crossfades;
        copy.adjustSlidesToBeats = false;
    });
    SlideshowBuilder builder(stack.timeline());
    builder.build(client.object());
    ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
    // 1200, 1400 and 1400 ms of slides.
    const long long length = builder.totalDuration();
    ASSERT_EQ(length, 4000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        for (const auto& entry : stack.timeline()->clips)
            if (!entry.first->file->isOpened)
                return false;
        const Composition::Object* composition = stack.timeline()->composition;
        return composition && composition->range->to >= length;
    }));

    Export::PresetProvider presets;
    ASSERT_TRUE(ExportTests::selectPreset(presets, "Video", "MP4 (H.264, AAC)"));
    const std::string path = resources.sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/slideshow.mp4";
    Export::Transcoder transcoder;
    Export::Transcoder::Data job;
    job.composition = stack.timeline()->composition;
    job.outputFile = QString::fromStdString(path);
    job.presetProvider = &presets;
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    ASSERT_TRUE(run.initialized) << run.message.toStdString();
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error) << run.error->GetErrorDescription();

    // The composition (the last slide's transition half past the track's
    // end included), then the program's 5 s outro.
    const long long composed = stack.timeline()->composition->range->to;
    EXPECT_EQ(composed, length + 400);
    EXPECT_NEAR(StabilizationTests::probedDuration(path, ""), composed / 1000.0 + 5, 0.15);
    EXPECT_EQ(StabilizationTests::probed(path, "a:0", "codec_name"), "aac");
    EXPECT_EQ(StabilizationTests::probed(path, "v:0", "codec_name"), "h264");
    EXPECT_TRUE(ExportTests::decodeErrors(path).empty());
}

// A click track in each audio format that the open dialogs offer and the
// engine can write here, as a slideshow's music.
struct MusicCase {
    const char* extension;
    std::vector<std::string> codec;
};

class SlideshowMusicExport : public testing::TestWithParam<MusicCase> {};

TEST_P(SlideshowMusicExport, TheMusicIsHeardInTheExport) {
    const MusicCase& music = GetParam();
    const std::string clicks = clickTrack(4);
    std::vector<std::string> arguments{"-i", clicks};
    arguments.insert(arguments.end(), music.codec.begin(), music.codec.end());
    const std::string track =
        Korvel::Test::MakeWithFfmpeg(std::string("slideshow_music.") + music.extension, arguments);
    const double source = ExportTests::meanVolume(track);
    ASSERT_LT(source, -10);

    ExportTests::Resources resources;
    Stack stack{Composition::Controller::Providers::Own};
    Client client;
    stack.requester.edit(stack.timeline(), [](Timeline::Object& copy) {
        copy.width = 160;
        copy.height = 120;
    });
    client.addSlides({photo(160, 120, "red"), photo(160, 120, "blue")});
    client.addAudios({track});
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        return client.object()->slides.size() == 2 && client.object()->audios.size() == 1 && client.settled();
    }));
    ASSERT_FALSE(client.object()->audios.front()->isBroken);
    client.edit([](Slideshow::Object& copy) {
        copy.slideDefaultDuration = 1500;
        copy.transitionPack = Transition::NoTransition;
        copy.adjustSlidesToBeats = false;
    });
    SlideshowBuilder builder(stack.timeline());
    builder.build(client.object());
    ASSERT_EQ(builder.state(), SlideshowBuilder::Done);
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        for (const auto& entry : stack.timeline()->clips)
            if (!entry.first->file->isOpened)
                return false;
        const Composition::Object* composition = stack.timeline()->composition;
        return composition && composition->range->to >= builder.totalDuration();
    }));

    Export::PresetProvider presets;
    ASSERT_TRUE(ExportTests::selectPreset(presets, "Video", "MP4 (H.264, AAC)"));
    const std::string path = resources.sandbox.makeFolder(QStringLiteral("out")).toStdString() + "/music.mp4";
    Export::Transcoder transcoder;
    Export::Transcoder::Data job;
    job.composition = stack.timeline()->composition;
    job.outputFile = QString::fromStdString(path);
    job.presetProvider = &presets;
    const ExportTests::ExportRun run = ExportTests::runExport(transcoder, job);
    ASSERT_TRUE(run.stopped);
    ASSERT_FALSE(run.error) << run.error->GetErrorDescription();
    // The 3 s of slides with their music, then the quiet 5 s outro.
    EXPECT_NEAR(ExportTests::meanVolume(path, 3), source, 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SlideshowMusicExport,
    testing::Values(MusicCase{"mp3", {"-c:a", "libmp3lame"}}, MusicCase{"wav", {"-c:a", "pcm_s16le"}},
                    MusicCase{"m4a", {"-c:a", "aac"}}, MusicCase{"aac", {"-c:a", "aac"}},
                    MusicCase{"flac", {"-c:a", "flac"}}, MusicCase{"ogg", {"-c:a", "libvorbis"}},
                    MusicCase{"opus", {"-c:a", "libopus"}}, MusicCase{"wma", {"-c:a", "wmav2"}},
                    MusicCase{"aiff", {"-c:a", "pcm_s16be"}}, MusicCase{"ac3", {"-c:a", "ac3"}}),
    [](const testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.extension); });

}  // namespace
