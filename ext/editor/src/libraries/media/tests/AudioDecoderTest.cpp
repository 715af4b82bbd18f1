#include <media/AudioDecoderImpl.h>
#include <media/ExecutorFactory.h>

#include <interface/Task/Cancel.h>
#include <interface/Task/Reporter.h>
#include <interface/Types/String.h>

#include <engine/IDataAudio.h>
#include <engine/SampleFormats.h>
#include <engine/core/CoreManager.h>

#include <MediaFixtures.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<int, int>>;  // (count, byte value)

std::string wav(const std::string& name, const std::string& expression, const std::string& rate,
                const std::string& codec, const std::string& seconds) {
    return Korvel::Test::MakeWithFfmpeg(name, {"-f", "lavfi", "-i",
                                               "aevalsrc=" + expression + ":s=" + rate + ":d=" + seconds + ":c=mono",
                                               "-c:a", codec});
}

std::unique_ptr<Media::AudioDecoder> decoderOf(const std::string& path, long long length, bool withPreview = true) {
    Core::ExecutorFactory factory;
    return std::unique_ptr<Media::AudioDecoder>(
        factory.CreateAudioDecoder(QString::fromStdString(path), 0, nullptr, length, withPreview));
}

// Every waveform byte with the time of each frame.
std::vector<int> waveformBytes(Korvel::Proc::IStreamAudio& waveform, std::vector<long long>* times = nullptr) {
    std::vector<int> bytes;
    while (auto frame = waveform.Read()) {
        EXPECT_EQ(frame->GetSampleFormat(), Korvel::Conf::SF_U8);
        EXPECT_EQ(frame->GetSampleRate(), 200);
        if (times)
            times->push_back(frame->GetTime());
        bytes.insert(bytes.end(), frame->GetData(0), frame->GetData(0) + frame->GetSampleCount());
    }
    return bytes;
}

std::vector<int> expand(const Runs& runs) {
    std::vector<int> bytes;
    for (const auto& [count, value] : runs)
        bytes.insert(bytes.end(), count, value);
    return bytes;
}

struct WaveformCase {
    const char* name;
    const char* expression;
    const char* codec;
    Runs bytes;
};

void PrintTo(const WaveformCase& c, std::ostream* out) { *out << c.name; }

class Waveform : public ::testing::TestWithParam<WaveformCase> {};

TEST_P(Waveform, OneByteEachFiveMillisecondsScaledToTheLoudest) {
    const WaveformCase& c = GetParam();
    auto decoder = decoderOf(wav(c.name, c.expression, "48000", c.codec, "1"), 1000);
    decoder->execute(nullptr);
    ASSERT_TRUE(decoder->streamDecoded());
    const auto preview = decoder->streamPreview(12345);
    ASSERT_TRUE(preview);
    EXPECT_EQ(waveformBytes(*preview), expand(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Waveform,
    ::testing::Values(
        // 0.2 / 0.6 of the loudest: 85.
        WaveformCase{"wave_steps.wav", "'if(lt(t,0.5),0.6,0.2)'", "pcm_s16le", {{100, 255}, {100, 85}}},
        // Silence is divided by 0.01 and stays 0.
        WaveformCase{"wave_silent.wav", "0", "pcm_s16le", {{200, 0}}},
        // Levels of 100 or more count as 0 and do not set the scale.
        WaveformCase{"wave_damaged.wav", "'if(lt(t,0.5),150,0.3)'", "pcm_f32le", {{100, 0}, {100, 255}}}));

// Waveform bytes of the first `seconds` of interleaved float samples, as the
// decoder makes them: the RMS of every channel over each 5 ms, scaled so the
// loudest is 255.
std::vector<int> waveformOf(const std::string& floats, int channels, int rate, int seconds) {
    const auto* samples = reinterpret_cast<const float*>(floats.data());
    const std::size_t piece = static_cast<std::size_t>(rate / 200) * channels;
    const std::size_t count =
        std::min(floats.size() / sizeof(float), static_cast<std::size_t>(seconds) * rate * channels);
    std::vector<double> levels;
    for (std::size_t start = 0; start < count; start += piece) {
        const std::size_t end = std::min(count, start + piece);
        double squares = 0;
        for (std::size_t i = start; i < end; ++i)
            squares += double(samples[i]) * samples[i];
        levels.push_back(std::sqrt(squares / (end - start)));
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    std::vector<int> bytes;
    for (const double level : levels)
        bytes.push_back(static_cast<int>(level / loudest * 255.0));
    return bytes;
}

TEST(AudioDecoderTest, SurroundWaveformCountsEveryChannel) {
    const std::string path = Korvel::Test::Fixture("surround.m4a");
    const std::string floats = Korvel::Test::ReadBytes(
        Korvel::Test::MakeWithFfmpeg("surround.f32", {"-i", path, "-f", "f32le", "-c:a", "pcm_f32le"}));
    const std::vector<int> expected = waveformOf(floats, 6, 48000, 1);
    auto decoder = decoderOf(path, 1000);
    decoder->execute(nullptr);
    ASSERT_TRUE(decoder->streamPreview(0));
    const std::vector<int> bytes = waveformBytes(*decoder->streamPreview(0));
    ASSERT_EQ(bytes.size(), expected.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        // Sums taken in another order may round a byte the other way.
        EXPECT_NEAR(bytes[i], expected[i], 1) << "byte " << i;
}

TEST(AudioDecoderTest, LongTrackIsHeldInFramesOfOneMinute) {
    auto decoder = decoderOf(wav("wave_two_minutes.wav", "'0.1*sin(2*PI*440*t)'", "8000", "pcm_s16le", "120"),
                             120000);
    decoder->execute(nullptr);
    ASSERT_TRUE(decoder->streamPreview(0));
    std::vector<long long> times;
    const std::vector<int> bytes = waveformBytes(*decoder->streamPreview(0), &times);
    EXPECT_EQ(bytes.size(), 24000u);
    EXPECT_EQ(times, (std::vector<long long>{0, 60000000}));
    EXPECT_EQ(decoder->streamPreview(0)->GetDuration(), 120000000);
}

TEST(AudioDecoderTest, TrackIsCutToTheFileLength) {
    auto decoder = decoderOf(wav("wave_steps.wav", "'if(lt(t,0.5),0.6,0.2)'", "48000", "pcm_s16le", "1"), 500);
    decoder->execute(nullptr);
    ASSERT_TRUE(decoder->streamPreview(0));
    EXPECT_EQ(waveformBytes(*decoder->streamPreview(0)), expand({{100, 255}}));
}

TEST(AudioDecoderTest, WithoutPreviewOnlyDecodes) {
    auto decoder = decoderOf(Korvel::Test::Fixture("tone.wav"), 1000, false);
    EXPECT_TRUE(decoder->previewPositions().empty());
    decoder->execute(nullptr);
    EXPECT_TRUE(decoder->streamDecoded());
    EXPECT_FALSE(decoder->streamPreview(0));
    EXPECT_FALSE(decoder->streamPreview(5000));
}

TEST(AudioDecoderTest, PreviewOnlyUsesTheGivenStream) {
    auto full = decoderOf(Korvel::Test::Fixture("tone.wav"), 1000, false);
    full->execute(nullptr);
    ASSERT_TRUE(full->streamDecoded());
    Core::ExecutorFactory factory;
    std::unique_ptr<Media::AudioDecoder> previewOnly(
        factory.CreateAudioDecoder(QString(), -1, full->streamDecoded(), 1000, true));
    EXPECT_EQ(previewOnly->previewPositions(), (std::set<long long>{0}));
    previewOnly->execute(nullptr);
    EXPECT_EQ(previewOnly->streamDecoded(), full->streamDecoded());
    ASSERT_TRUE(previewOnly->streamPreview(0));
    EXPECT_EQ(waveformBytes(*previewOnly->streamPreview(0)).size(), 200u);
}

TEST(AudioDecoderTest, UnreadableFileGivesNoStreams) {
    auto decoder = decoderOf(Korvel::Test::Fixture("text.mp4"), 1000);
    EXPECT_NO_THROW(decoder->execute(nullptr));
    EXPECT_FALSE(decoder->streamDecoded());
    EXPECT_FALSE(decoder->streamPreview(0));
}

class CancellingReporter : public Task::Object::Reporter {
public:
    void report(double progress) override {
        EXPECT_EQ(progress, -1);
        if (++reports == 3)
            throw Task::Object::Cancel();
    }
    int reports = 0;
};

TEST(AudioDecoderTest, CancellationDropsThePreviewAndKeepsTheStream) {
    auto decoder = decoderOf(Korvel::Test::Fixture("tone.wav"), 1000);
    CancellingReporter reporter;
    decoder->execute(&reporter);
    EXPECT_EQ(reporter.reports, 3);
    EXPECT_TRUE(decoder->streamDecoded());
    EXPECT_FALSE(decoder->streamPreview(0));
}

}  // namespace
