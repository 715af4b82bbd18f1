// A slideshow written into a project timeline by the builder and exported
// through the transcoder like any project, checked with ffprobe.
#include "ExportTestSupport.h"
#include "ShakyClip.h"
#include "SlideshowTestSupport.h"

#include <logic/Slideshow/SlideshowBuilder.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>

#include <EventLoop.h>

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

}  // namespace
