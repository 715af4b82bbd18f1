#include "CardFixtures.h"

#include <camcardsource/GetStreams.h>

#include <grabdefs/ICaptureSession.h>

#include <engine/ICodecFactory.h>
#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <grabdefs/ImplNames.h>
#include <engine/core/CoreManager.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace Korvel::CaptuRE;
using namespace Korvel::CaptuRE::AVCHD;
using Korvel::ioPath;

struct ErrorCounter : ICaptureSessionObserver {
    void streamsReady(const ICaptureSessionObservable*, const boost::intrusive_ptr<IStreamProvider<Korvel::Proc::IStreamAudio>>&,
                      const boost::intrusive_ptr<IStreamProvider<Korvel::Proc::IStreamVideo>>&) override {}
    void errorOccurred(const ICaptureSessionObservable* session, ErrorType error) override {
        EXPECT_EQ(error, ERROR_READ);
        EXPECT_NE(session, nullptr);
        ++errors;
    }
    void sessionStopped(const ICaptureSessionObservable*) override {}
    int errors = 0;
};

struct Observable : ICaptureSessionObservable {
    std::string GetImplName() const override { return Korvel::Proc::ImplNames::AVCHD; }
};

struct ReadCase {
    const char* name;
    std::function<std::string()> file;
    bool result;
    bool video;
    bool audio;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

std::string truncatedRecording() {
    const std::string whole = Korvel::Test::ReadBytes(CamCardTest::Recording("full"));
    // Whole 192-byte packets of the first 40 %: the headers survive.
    return Korvel::Test::MakeWithBytes("avchd_truncated.mts", whole.substr(0, whole.size() * 2 / 5 / 192 * 192));
}

const ReadCase readCases[] = {
    {"complete", [] { return CamCardTest::Recording("full"); }, true, true, true},
    {"video_only", [] { return CamCardTest::Recording("video"); }, true, true, false},
    {"audio_only", [] { return CamCardTest::Recording("audio"); }, true, false, true},
    {"truncated", truncatedRecording, true, true, true},
    {"not_media", [] { return Korvel::Test::MakeWithBytes("avchd_text.mts", std::string(4000, 'x')); }, false, false,
     false},
    {"missing", [] { return Korvel::Test::FixtureFolder() + "/no such recording.MTS"; }, false, false, false},
};

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, GivesTheSplittersOfTheStreamsFound) {
    const ReadCase& c = GetParam();
    Observable observable;
    ErrorCounter counter;
    observable.RegisterEventHandler(&counter);
    AudioSplitter audio;
    VideoSplitter video;
    const AtomicTaskState state{TaskState::Running};
    EXPECT_EQ(GetStreams(ioPath(c.file()), &audio, &video, &observable, state), c.result);
    EXPECT_EQ(video != nullptr, c.video);
    EXPECT_EQ(audio != nullptr, c.audio);
    // Files that do not open are logged only.
    EXPECT_EQ(counter.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, Reading, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetStreamsTest, OnlyTheKindsAskedForAreBuilt) {
    const ioPath file(CamCardTest::Recording("full"));
    const AtomicTaskState state{TaskState::Running};
    VideoSplitter video;
    EXPECT_TRUE(GetStreams(file, nullptr, &video, nullptr, state));
    EXPECT_NE(video, nullptr);
    AudioSplitter audio;
    EXPECT_TRUE(GetStreams(file, &audio, nullptr, nullptr, state));
    EXPECT_NE(audio, nullptr);
}

TEST(GetStreamsTest, AFilledTargetIsKept) {
    const ioPath file(CamCardTest::Recording("full"));
    const AtomicTaskState state{TaskState::Running};
    VideoSplitter video;
    ASSERT_TRUE(GetStreams(file, nullptr, &video, nullptr, state));
    const VideoSplitter first = video;
    EXPECT_TRUE(GetStreams(file, nullptr, &video, nullptr, state));
    EXPECT_EQ(video, first);
}

TEST(GetStreamsTest, ACancelledStateStopsBeforeOpening) {
    const AtomicTaskState state{TaskState::Cancelled};
    AudioSplitter audio;
    VideoSplitter video;
    // A path that could not be opened proves nothing is tried: no error is logged either way.
    EXPECT_FALSE(GetStreams(ioPath(CamCardTest::Recording("full")), &audio, &video, nullptr, state));
    EXPECT_EQ(audio, nullptr);
    EXPECT_EQ(video, nullptr);
}

TEST(GetStreamsTest, TheSplitterHandsOutOneStreamAndPassesTerminationOn) {
    const AtomicTaskState state{TaskState::Running};
    VideoSplitter video;
    ASSERT_TRUE(GetStreams(ioPath(CamCardTest::Recording("full")), nullptr, &video, nullptr, state));
    const auto stream = video->GetStream("previewer", nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(video->GetStream("other", nullptr), stream);
    EXPECT_FALSE(video->IsFake());
    video->NotifyDecodeError();
    EXPECT_FALSE(stream->IsTerminated());
    video->Terminate();
    EXPECT_TRUE(stream->IsTerminated());
    EXPECT_EQ(stream->Read(), nullptr);
}

// The mean of |2 Y(x, y) - Y(x, y - 1) - Y(x, y + 1)| over the picture: the
// saw-tooth of two fields from different times raises it.
double combing(const Korvel::Proc::IDataVideo& frame) {
    const auto info = frame.GetFrameInfo();
    const std::uint8_t* luma = frame.GetData(0);
    const int stride = frame.GetStride(0);
    double sum = 0;
    for (std::uint32_t y = 1; y + 1 < info.height; ++y)
        for (std::uint32_t x = 0; x < info.width; ++x) {
            const int above = luma[(y - 1) * stride + x], here = luma[y * stride + x],
                      below = luma[(y + 1) * stride + x];
            sum += std::abs(2 * here - above - below);
        }
    return sum / (double(info.width) * (info.height - 2));
}

double meanCombing(Korvel::Proc::IStreamVideo& stream, int* frames, long long* lastTime) {
    double sum = 0;
    *frames = 0;
    while (const auto frame = stream.Read()) {
        EXPECT_EQ(frame->GetPixelFormat(), Korvel::PF_YUV420P);
        EXPECT_EQ(frame->GetFrameInfo().width, 1920u);
        EXPECT_EQ(frame->GetFrameInfo().height, 1080u);
        if (*frames > 0) {
            EXPECT_NEAR(frame->GetTime() - *lastTime, 40000, 1000);
        }
        *lastTime = frame->GetTime();
        sum += combing(*frame);
        ++*frames;
    }
    return *frames ? sum / *frames : 0;
}

TEST(GetStreamsTest, FramesComeOutDeinterlacedAtTheirSizeAndRateWithTheAudio) {
    const std::string file = CamCardTest::Recording("full");
    const AtomicTaskState state{TaskState::Running};
    AudioSplitter audio;
    VideoSplitter video;
    ASSERT_TRUE(GetStreams(ioPath(file), &audio, &video, nullptr, state));

    int frames = 0;
    long long lastTime = 0;
    const double deinterlaced = meanCombing(*video->GetStream("", nullptr), &frames, &lastTime);
    EXPECT_NEAR(frames, 25, 1);

    // The same pictures decoded as they are stored.
    const auto source = Korvel::ClientAPI::OpenSource(ioPath(file));
    const auto raw = Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(source->GetStream(0));
    int rawFrames = 0;
    const double interlaced = meanCombing(*raw, &rawFrames, &lastTime);
    EXPECT_GT(interlaced, 2.0);
    EXPECT_LT(deinterlaced, interlaced / 5);

    const auto sound = audio->GetStream("", nullptr);
    long long samples = 0;
    while (const auto block = sound->Read()) {
        EXPECT_EQ(block->GetSampleRate(), 48000);
        samples += block->GetSampleCount();
    }
    // One second, give or take one coded AC-3 frame.
    EXPECT_NEAR(samples, 48000, 1536);
}

}  // namespace
