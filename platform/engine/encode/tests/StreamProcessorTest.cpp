// The stream processor's run: its events, stopping and pausing it, and how
// it fails, always without leaving a file that looks complete.
#include "EncodeChecks.h"

#include "../../tests/Streams.h"

#include <engine/AcceleratedCoders.h>
#include <engine/DataOutputFF.h>
#include <engine/IPolicyEx.h>
#include <engine/ICodecFactory.h>
#include <engine/IMuxer.h>
#include <engine/IMuxerFactory.h>
#include <engine/OpenSource.h>
#include <engine/ProcException.h>
#include <engine/StreamProcessor.h>
#include <engine/core/CoreManager.h>
#include <engine/formats/FormatDescription.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>
#include <WaitedOnReads.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace {

using namespace Korvel;

Proc::ICodecFactory& codecs() { return *Core::CoreManager::Instance().GetCodecFactory(); }

boost::intrusive_ptr<Proc::IMuxer> muxer(const std::string& container, const std::string& path) {
    Core::Property tree(Conf::IFormatFile::TAG_FORMAT_FILE);
    tree[Conf::IFormatFile::TAG_CONTAINER].SetString(container);
    return Core::CoreManager::Instance().GetMuxerFactory()->CreateMuxer(
        Conf::FormatFileDescription::Create(tree, {}), Core::DataOutputFF::Create(ioPath(path)));
}

// 8 seconds of 320x240 pattern, long enough to act in the middle of.
std::string longClip() {
    return Test::MakeWithFfmpeg("encode_long.mp4", {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=8", "-c:v",
                                                    "libx264", "-preset", "ultrafast", "-g", "25"});
}

boost::intrusive_ptr<Proc::IStreamVideo> decode(const std::string& path) {
    return codecs().CreateVideoDecoder(ClientAPI::OpenSource(ioPath(path))->GetStream(0));
}

auto fastH264() { return EncodeTest::VideoFormat("h264", {{"preset", "ultrafast"}}); }

// A processor writing the long clip as H.264 into `target` (MP4).
boost::intrusive_ptr<Proc::IStreamProcessor> longEncode(const std::string& target) {
    return Proc::CreateStreamProcessor({codecs().CreateVideoEncoder(decode(longClip()), fastH264())},
                                       muxer("mp4", target));
}

bool waitFor(const EncodeTest::Events& events, const std::string& name) {
    for (int i = 0; i < 1000; ++i) {
        const auto names = events.Names();
        if (std::find(names.begin(), names.end(), name) != names.end())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// An export is waited on: its sources are read, and their decoders opened,
// where they use every core.
TEST(StreamProcessor, ReadsItsSourcesOnThreadsAUserWaitsOn) {
    EncodeTest::Scratch scratch;
    const auto threads = std::make_shared<Korvel::Test::ReadThreads>();
    const auto source = ClientAPI::OpenSource(ioPath(Korvel::Test::Fixture("h264_aac.mp4")));
    auto video = Korvel::Test::CountReadThreads(codecs().CreateVideoDecoder(source->GetStream(0)), threads);
    auto audio = Korvel::Test::CountReadThreads(codecs().CreateAudioDecoder(source->GetStream(1)), threads);
    const std::vector<boost::intrusive_ptr<Proc::IStream>> encoders{
        codecs().CreateVideoEncoder(video, fastH264()), codecs().CreateAudioEncoder(audio, EncodeTest::AudioFormat("aac"))};
    auto processor = Proc::CreateStreamProcessor(encoders, muxer("mp4", scratch.Path("out.mp4")));
    EncodeTest::Events events;
    events.Run(*processor);
    EXPECT_EQ(events.Names().back(), "stop");
    EXPECT_GT(threads->waitedOn, 10);
    EXPECT_EQ(threads->elsewhere, 0);
}

TEST(StreamProcessor, ReportsStartThenRisingProgressTo100ThenStop) {
    EncodeTest::Scratch scratch;
    auto processor = longEncode(scratch.Path("out.mp4"));
    EXPECT_FALSE(processor->IsRunning());
    EncodeTest::Events events;
    events.Run(*processor);

    const auto names = events.Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "start");
    EXPECT_EQ(names.back(), "stop");
    EXPECT_EQ(std::count(names.begin(), names.end(), "exception"), 0);
    const auto percents = events.Percents();
    ASSERT_GE(percents.size(), 10u) << "progress comes while the clip is written";
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end()) << "each report is new";
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(processor->GetProgress(), 100);
    EXPECT_NEAR(processor->GetPosition(), 8000000, 40000);
    EXPECT_FALSE(processor->IsRunning());
    EXPECT_EQ(EncodeTest::Probe(scratch.Path("out.mp4"), "v:0").at("nb_read_frames"), "200");
}

TEST(StreamProcessor, StoppedHalfWayLeavesNoFile) {
    EncodeTest::Scratch scratch;
    auto processor = longEncode(scratch.Path("out.mp4"));
    EncodeTest::Events events;
    events.StopAt(processor.get(), 50);
    events.Run(*processor);

    EXPECT_EQ(events.Names().back(), "stop");
    EXPECT_FALSE(events.Failed());
    EXPECT_LT(events.Percents().back(), 100);
    EXPECT_LT(processor->GetProgress(), 100);
    EXPECT_TRUE(scratch.Files().empty()) << "neither the file nor its temporary file stays";
}

TEST(StreamProcessor, LetGoWhileRunningStopsAndLeavesNoFile) {
    EncodeTest::Scratch scratch;
    EncodeTest::Events events;
    {
        auto processor = longEncode(scratch.Path("out.mp4"));
        processor->SetEventsHandler(&events);
        processor->Start();
        ASSERT_TRUE(waitFor(events, "progress"));
    }
    EXPECT_EQ(events.Names().back(), "stop");
    EXPECT_TRUE(scratch.Files().empty());
}

TEST(StreamProcessor, PausesAndResumesThenFinishes) {
    EncodeTest::Scratch scratch;
    auto processor = longEncode(scratch.Path("out.mp4"));
    EncodeTest::Events events;
    processor->SetEventsHandler(&events);
    processor->Pause();
    processor->Start();
    ASSERT_TRUE(waitFor(events, "pause"));
    EXPECT_TRUE(processor->IsRunning());
    EXPECT_EQ(processor->GetPosition(), 0) << "nothing is written while paused";
    processor->Resume();
    processor->WaitUntilStopped();

    const auto names = events.Names();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"start", "pause", "resume"}));
    EXPECT_EQ(names.back(), "stop");
    EXPECT_EQ(processor->GetProgress(), 100);
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{"out.mp4"});
}

TEST(StreamProcessor, StopWhilePausedEndsTheRun) {
    EncodeTest::Scratch scratch;
    auto processor = longEncode(scratch.Path("out.mp4"));
    EncodeTest::Events events;
    processor->SetEventsHandler(&events);
    processor->Pause();
    processor->Start();
    ASSERT_TRUE(waitFor(events, "pause"));
    processor->Stop();
    processor->WaitUntilStopped();
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"start", "pause", "stop"}));
    EXPECT_TRUE(scratch.Files().empty());
}

TEST(StreamProcessor, RunsOnce) {
    EncodeTest::Scratch scratch;
    auto processor = longEncode(scratch.Path("out.mp4"));
    processor->Stop();
    processor->WaitUntilStopped();  // not started: both do nothing
    EXPECT_FALSE(processor->IsRunning());
    EncodeTest::Events events;
    events.Run(*processor);
    EXPECT_EQ(events.Names().back(), "stop");
    EXPECT_THROW(processor->Start(), Proc::ProcException);
}

TEST(StreamProcessor, TakesAMuxerOnlyOnce) {
    EncodeTest::Scratch scratch;
    auto out = muxer("mp4", scratch.Path("out.mp4"));
    Proc::CreateStreamProcessor({codecs().CreateVideoEncoder(decode(longClip()), fastH264())}, out);
    EXPECT_THROW(Proc::CreateStreamProcessor({codecs().CreateVideoEncoder(decode(longClip()), fastH264())}, out),
                 Proc::ProcException);
    EXPECT_THROW(Proc::CreateStreamProcessor({}, muxer("mp4", scratch.Path("other.mp4"))), Proc::ProcException);
}

// The error a call throws, as the editor words it.
template <class F>
Proc::ProcessingError errorOf(F call) {
    try {
        call();
    } catch (...) {
        return Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception());
    }
    ADD_FAILURE() << "no error";
    return {};
}

TEST(StreamProcessorErrors, UnwritableTargetFailsWhenTheMuxerIsMade) {
    EncodeTest::Scratch scratch;
    std::ofstream(scratch.Path("plain")) << "a file, not a folder";
    for (const std::string& target : {scratch.Path("missing/out.mp4"), scratch.Path("plain/out.mp4")}) {
        const auto error = errorOf([&] { muxer("mp4", target); });
        EXPECT_EQ(error.GetErrorCode(), Proc::TE_OUTPUT_FAILED) << target;
        EXPECT_NE(error.GetErrorDescription().find(target), std::string::npos) << error.GetErrorDescription();
    }
    EXPECT_EQ(scratch.Files(), std::vector<std::string>{"plain"});
}

TEST(StreamProcessorErrors, UnknownContainerIsAnInvalidPreset) {
    EncodeTest::Scratch scratch;
    EXPECT_EQ(errorOf([&] { muxer("nosuchformat", scratch.Path("out.x")); }).GetErrorCode(), Proc::TE_INVALID_PRESET);
    EXPECT_TRUE(scratch.Files().empty());
}

TEST(StreamProcessorErrors, EncoderWithoutCodecNamesIt) {
    for (const char* codec : {"nosuchcodec", "aac"}) {
        const auto error =
            errorOf([&] { codecs().CreateVideoEncoder(decode(longClip()), EncodeTest::VideoFormat(codec)); });
        EXPECT_EQ(error.GetErrorCode(), Proc::TE_CODEC_NOT_SUPPORTED) << codec;
        EXPECT_EQ(error.GetCodecId(), codec);
    }
    const auto error = errorOf(
        [&] { codecs().CreateAudioEncoder(EngineTest::AudioDecoder("tone.wav", 0), EncodeTest::AudioFormat("h264")); });
    EXPECT_EQ(error.GetErrorCode(), Proc::TE_CODEC_NOT_SUPPORTED);
    EXPECT_EQ(error.GetCodecId(), "h264");
}

struct RunFailure {
    const char* name;
    const char* container;
    const char* width;
    const char* height;
    const char* codec;
    Proc::TranscodingErrors code;
};

void PrintTo(const RunFailure& c, std::ostream* out) { *out << c.name; }

class FailingRun : public ::testing::TestWithParam<RunFailure> {};

// Failures met once the run has started are reported, name the codec and
// leave no file.
TEST_P(FailingRun, ReportsTheCodecAndLeavesNoFile) {
    const RunFailure& c = GetParam();
    EncodeTest::Scratch scratch;
    auto sized = EncodeTest::With(EncodeTest::VideoFormat(c.codec), Conf::IFormatCodecVideo::TAG_WIDTH, c.width);
    auto format = EncodeTest::With(sized, Conf::IFormatCodecVideo::TAG_HEIGHT, c.height);
    auto processor = Proc::CreateStreamProcessor({codecs().CreateVideoEncoder(decode(longClip()), format)},
                                                 muxer(c.container, scratch.Path("out")));
    EncodeTest::Events events;
    events.Run(*processor);

    EXPECT_EQ(events.Names(), (std::vector<std::string>{"start", "exception"}));
    EXPECT_EQ(events.Error().GetErrorCode(), c.code) << events.Error().GetErrorDescription();
    EXPECT_EQ(events.Error().GetCodecId(), c.codec);
    EXPECT_NE(events.Error().GetErrorDescription().find(c.codec), std::string::npos)
        << events.Error().GetErrorDescription();
    EXPECT_TRUE(scratch.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingRun,
    ::testing::Values(RunFailure{"odd_size_h264", "mp4", "321", "241", "h264", Proc::TE_FRAME_SIZE_NOT_SUPPORTED},
                      RunFailure{"vp9_in_wav", "wav", "0", "0", "vp9", Proc::TE_INVALID_PRESET},
                      RunFailure{"h264_in_webm", "webm", "0", "0", "h264", Proc::TE_INVALID_PRESET}),
    [](const auto& info) { return std::string(info.param.name); });

// A source that fails after a few frames.
class BreakingStream final : public Proc::IStreamVideo {
public:
    explicit BreakingStream(boost::intrusive_ptr<Proc::IStreamVideo> inner) : inner_(std::move(inner)) {}
    long long GetDuration() const override { return inner_->GetDuration(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> GetFormatCodec() const override {
        return inner_->GetFormatCodec();
    }
    boost::intrusive_ptr<Proc::IDataVideo> Read() override {
        if (++reads_ > 60)
            KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_INPUT_CORRUPTED, "The source broke");
        return inner_->Read();
    }

private:
    const boost::intrusive_ptr<Proc::IStreamVideo> inner_;
    int reads_ = 0;
};

TEST(StreamProcessorErrors, FailingSourceRemovesWhatWasWritten) {
    EncodeTest::Scratch scratch;
    auto processor = Proc::CreateStreamProcessor(
        {codecs().CreateVideoEncoder(new BreakingStream(decode(longClip())), fastH264())},
        muxer("mp4", scratch.Path("out.mp4")));
    EncodeTest::Events events;
    events.Run(*processor);
    EXPECT_EQ(events.Names().back(), "exception");
    EXPECT_EQ(events.Error().GetErrorCode(), Proc::TE_INPUT_CORRUPTED);
    EXPECT_EQ(events.Error().GetErrorDescription(), "The source broke");
    EXPECT_TRUE(scratch.Files().empty());
}

// Intel's H.264 encoder made the first choice, as its plug-in does; here,
// without the hardware, it fails to open with a code of its own, and once
// the encoder policy disables it the software encoder is chosen again.
TEST(StreamProcessorErrors, AFailingIntelEncoderHasItsOwnCodeUntilThePolicyDisablesIt) {
    const std::string intel = Conf::GetAcceleratedEncoder(Conf::ACCELERATOR_INTEL_HW, "h264");
    ASSERT_FALSE(intel.empty());
    Proc::RegisterAcceleratedEncoder("h264", intel, true);
    EncodeTest::Scratch scratch;
    {
        EncodeTest::Events events;
        events.Run(*longEncode(scratch.Path("intel.mp4")));
        EXPECT_EQ(events.Error().GetErrorCode(), Proc::TE_INTEL_MEDIA_FAILED) << events.Error().GetErrorDescription();
        EXPECT_TRUE(scratch.Files().empty());
    }
    Core::GetEncoderPolicy()->SetDisabled("h264", intel, true);
    {
        EncodeTest::Events events;
        events.Run(*longEncode(scratch.Path("software.mp4")));
        EXPECT_FALSE(events.Failed()) << events.Error().GetErrorDescription();
        EXPECT_EQ(scratch.Files(), std::vector<std::string>{"software.mp4"});
    }
    Core::GetEncoderPolicy()->SetDisabled("h264", intel, false);
    Proc::RegisterAcceleratedEncoder("h264", intel, false);
    EXPECT_EQ(Proc::ChooseAcceleratedEncoder("h264"), "");
}

}  // namespace
