#include "ClipChainSupport.h"

#include "../../media/tests/LogCapture.h"

#include <engine/filters/StreamEmptyAudio.h>
#include <logic/Media/SourceController/AudioSourceController.h>

#include <interface/Animation/Item.h>
#include <interface/Media/Audio.h>
#include <interface/StaticPreview/WaveformObject.h>
#include <interface/Types/Blob.h>

#include <engine/SampleFormats.h>
#include <engine/SettingsFilterAudioVolume.h>
#include <engine/SettingsFilterCutController.h>
#include <engine/SettingsFilterSpeedUp.h>
#include <engine/effects/SettingsEffectAudioVolumeEnvelope.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using ClipTest::Made;
using Controller = Media::SourceController::AudioSourceController;
using Stream = boost::intrusive_ptr<Korvel::Proc::IStreamAudio>;

// Passes another stream on, claiming a duration of its own, and fails the
// read after `readsBeforeFailure` blocks when that is not negative.
class Wrapped : public Korvel::Proc::IStreamAudio {
public:
    Wrapped(Stream inner, long long duration, int readsBeforeFailure)
        : inner_(std::move(inner)), duration_(duration), left_(readsBeforeFailure) {}
    long long GetDuration() const override { return duration_; }
    long long GetPosition() override { return inner_->GetPosition(); }
    void RequestSeek(long long time, boost::intrusive_ptr<Korvel::Proc::IStream> observer) override {
        inner_->RequestSeek(time, observer);
    }
    void DoSeek() override { inner_->DoSeek(); }
    bool GetSeekResult() override { return inner_->GetSeekResult(); }
    boost::intrusive_ptr<Korvel::Proc::IDataAudio> Read() override {
        if (left_ == 0)
            throw std::runtime_error("broken preview");
        --left_;
        return inner_->Read();
    }
    boost::intrusive_ptr<const Korvel::Conf::IFormatCodecAudio> GetFormatCodec() const override {
        return inner_->GetFormatCodec();
    }

private:
    Stream inner_;
    long long duration_;
    int left_;
};

class AudioSourceControllerTest : public ::testing::Test {
protected:
    AudioSourceControllerTest() : controller(recorder.factories()) {
        catalogue.entries["Envelope"] = {[] { return new Korvel::Proc::SettingsEffectAudioVolumeEnvelope; }, "OGL"};
        catalogue.entries["Volume"] = {[] { return new Korvel::Proc::SettingsFilterAudioVolume; }, "DEFAULT"};
    }

    // Silence of `length` µs; `rate` samples a second of one unsigned byte.
    static Stream silence(long long length, int rate = 44100, int format = Korvel::Conf::SF_S16) {
        Korvel::Conf::SampleInfo info;
        info.Init(format, rate, Korvel::Conf::CL_MONO);
        return Korvel::Proc::StreamEmptyAudio::Create(info, length);
    }
    Stream build(const Stream& input, long long length) {
        recorder.clear();
        return controller.buildStream(&source, sampleInfo, input, &output, length);
    }
    std::unique_ptr<StaticPreview::WaveformObject> waveform(const Stream& preview) {
        std::unique_ptr<StaticPreview::Object> made(controller.generatePreview(&source, sampleInfo, preview));
        auto* wave = dynamic_cast<StaticPreview::WaveformObject*>(made.get());
        if (wave)
            made.release();
        return std::unique_ptr<StaticPreview::WaveformObject>(wave);
    }

    ClipTest::Recorder recorder;
    ClipTest::Catalogue catalogue;
    Controller controller;
    Media::Source<Media::Audio> source;
    Korvel::Conf::SampleInfo sampleInfo;
    Media::Audio output;
};

// Volume keyframes falling from full at the source's start to silence at
// its end.
Envelope::Volume fullToSilent() {
    Envelope::Volume ramp;
    Envelope::Volume::Key key;
    key.step = 0;
    key.value = 1.0;
    ramp.addKeyValue(key);
    key.step = 1;
    key.value = 0.0;
    ramp.addKeyValue(key);
    return ramp;
}

TEST_F(AudioSourceControllerTest, UntouchedClipGetsItsOwnStreamBack) {
    source.to = 2000;
    const Stream input = silence(2000000);
    const long before = input->UseCount();
    const Stream built = build(input, 2000000);
    EXPECT_EQ(built.get(), input.get());
    EXPECT_EQ(input->UseCount(), before + 1);
    EXPECT_TRUE(recorder.made().empty());
}

TEST_F(AudioSourceControllerTest, VolumeFilterComesFirst) {
    struct Case {
        int volume;
        bool normalize;
        bool filtered;
        double factor;
    };
    for (const Case& c : {Case{100, true, true, 1.0}, Case{50, false, true, 0.5}, Case{250, true, true, 2.5},
                          Case{100, false, false, 0}}) {
        source = Media::Source<Media::Audio>();
        source.to = 1000;
        source.volume = c.volume;
        source.volumeNormalize = c.normalize;
        build(silence(2000000), 1000000);
        const auto shape = ClipTest::shape(recorder.made());
        ASSERT_FALSE(shape.empty());
        if (!c.filtered) {
            EXPECT_EQ(ClipTest::find(recorder.made(), "SettingsFilterAudioVolume"), nullptr);
            continue;
        }
        EXPECT_EQ(shape[0], "filter:SettingsFilterAudioVolume/DEFAULT") << "volume before the cut";
        const auto& volume = static_cast<const Korvel::Proc::SettingsFilterAudioVolume&>(*recorder.made()[0].settings);
        EXPECT_DOUBLE_EQ(volume.volume, c.factor);
        EXPECT_EQ(volume.normalize, c.normalize);
    }
}

TEST_F(AudioSourceControllerTest, EffectsKeepTheClipOrderAcrossHostsAndFilters) {
    ClipTest::TestEffect a("Envelope", 0), b("Envelope", 0), filter("Volume", 1), c("Envelope", 0),
        skipped("Envelope", 7);
    source.effects = {&a, &b, &filter, &skipped, &c};
    source.to = 2000;
    build(silence(2000000), 2000000);
    const std::string host = "filter:SettingsEffectHost/DEFAULT";
    const std::string envelope = "effect:SettingsEffectAudioVolumeEnvelope/DEFAULT";
    EXPECT_EQ(ClipTest::shape(recorder.made()),
              (std::vector<std::string>{host, envelope, envelope, "filter:SettingsFilterAudioVolume/DEFAULT", host,
                                        envelope}));
    for (const auto& frame : catalogue.frames) {
        EXPECT_EQ(frame.width, 0u);
        EXPECT_EQ(frame.height, 0u);
        EXPECT_EQ(frame.aspectNum, 1u);
        EXPECT_EQ(frame.aspectDen, 1u);
    }
    EXPECT_FALSE(recorder.made()[1].progress) << "hosted audio effects get no progress mapping";
}

TEST_F(AudioSourceControllerTest, HoldFlagDoesNotStopTheSpeedChange) {
    source.to = 2000;
    source.repeatFirstFrame = true;
    build(silence(2000000), 1000000);
    const Made* speed = ClipTest::find(recorder.made(), "SettingsFilterSpeedUp");
    ASSERT_NE(speed, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<const Korvel::Proc::SettingsFilterSpeedUp&>(*speed->settings).GetSpeedUp(), 2.0);
}

TEST_F(AudioSourceControllerTest, GainIsTheFadesTimesTheVolumeKeyframes) {
    const Envelope::Volume rampDown = fullToSilent();
    struct Case {
        const char* what;
        long long fadeIn, fadeOut;
        bool envelope;
        std::vector<std::pair<long long, double>> gains;
    };
    const Case cases[] = {
        {"fades only", 500, 500, false, {{0, 0.0}, {250000, 0.5}, {1000000, 1.0}, {1750000, 0.5}}},
        {"keyframes only", 0, 0, true, {{0, 1.0}, {500000, 0.75}, {1000000, 0.5}, {1500000, 0.25}}},
        {"both", 1000, 0, true, {{0, 0.0}, {500000, 0.375}, {1000000, 0.5}}},
    };
    for (const Case& c : cases) {
        source = Media::Source<Media::Audio>();
        source.to = 2000;
        source.fadeIn = c.fadeIn;
        source.fadeOut = c.fadeOut;
        source.volumeEnvelope = c.envelope ? &rampDown : nullptr;
        build(silence(2000000), 2000000);
        const Made* gain = ClipTest::find(recorder.made(), "SettingsEffectAudioVolumeEnvelope");
        ASSERT_NE(gain, nullptr) << c.what;
        ASSERT_TRUE(gain->progress) << c.what;
        EXPECT_EQ(gain->progress->GetEnd(), 2000000) << c.what;
        for (const auto& [time, expected] : c.gains)
            EXPECT_NEAR(gain->progress->Progress(time), expected, 1e-9) << c.what << " at " << time;
    }
}

TEST_F(AudioSourceControllerTest, KeyframesAreReadAtTheSourcePosition) {
    const Envelope::Volume rampDown = fullToSilent();
    // The second half of a 4 s source, reversed: the cut is mirrored, the
    // keyframes are read in the source's own time.
    source.from = 2000;
    source.to = 4000;
    source.reversed = true;
    source.volumeEnvelope = &rampDown;
    build(silence(4000000), 2000000);
    const Made* cut = ClipTest::find(recorder.made(), "SettingsFilterCutController");
    ASSERT_NE(cut, nullptr);
    const auto& intervals = static_cast<const Korvel::Proc::SettingsFilterCutController&>(*cut->settings).GetIntervals();
    ASSERT_EQ(intervals.size(), 2u);
    EXPECT_EQ(intervals[1].start, 0);
    EXPECT_EQ(intervals[1].end, 2000000);
    const Made* gain = ClipTest::find(recorder.made(), "SettingsEffectAudioVolumeEnvelope");
    ASSERT_NE(gain, nullptr);
    EXPECT_NEAR(gain->progress->Progress(0), 0.5, 1e-9);
    EXPECT_NEAR(gain->progress->Progress(1000000), 0.25, 1e-9);
}

TEST_F(AudioSourceControllerTest, SpedUpReversedFadedQuieterTone) {
    source.to = 2000;
    source.reversed = true;
    source.volume = 50;
    source.fadeIn = 200;
    source.fadeOut = 200;
    const Stream built = build(ClipTest::audioOf(ClipTest::steadyTone()), 1000000);
    long long end = 0;
    int checked = 0;
    while (const auto block = built->Read()) {
        const std::vector<double> samples = ClipTest::samplesOf(*block);
        const long long rate = block->GetSampleRate();
        for (std::size_t i = 0; i < samples.size(); i += 480) {
            const long long t = block->GetTime() + static_cast<long long>(i) * 1000000 / rate;
            const double fade = std::min({1.0, t / 200000.0, (1000000 - t) / 200000.0});
            if (t > 30000 && t < 970000) {
                EXPECT_NEAR(samples[i], 0.25 * fade, 0.03) << "at " << t;
                ++checked;
            }
        }
        end = block->GetTime() + block->GetDuration();
    }
    EXPECT_GT(checked, 50);
    EXPECT_NEAR(end, 1000000, 25000);
}

TEST_F(AudioSourceControllerTest, WaveformHasOneBytePerPreviewSample) {
    struct Case {
        const char* what;
        int rate;
        long long length;
        long long claimed;
        int reads;
        int size;
        int filled;
    };
    const Case cases[] = {
        {"whole stream", 200, 2000000, 2000000, -1, 400, 400},
        {"shorter than a sample", 200, 4000, 4000, -1, 0, 0},
        {"stream ends early", 2000, 1000000, 2000000, -1, 4000, 2000},
        {"stream fails after its first block", 2000, 2000000, 2000000, 1, 4000, 1024},
    };
    for (const Case& c : cases) {
        // Unsigned bytes of silence are 128; blocks hold 1024 samples.
        const Stream inner = silence(c.length, c.rate, Korvel::Conf::SF_U8);
        LogCapture log(google::GLOG_ERROR);
        const auto wave = waveform(new Wrapped(inner, c.claimed, c.reads));
        ASSERT_NE(wave, nullptr) << c.what;
        EXPECT_EQ(wave->type, 2);
        ASSERT_NE(wave->waveform, nullptr) << c.what;
        const QByteArray bytes = *wave->waveform;
        ASSERT_EQ(bytes.size(), c.size) << c.what;
        for (int i = 0; i < bytes.size(); ++i) {
            const int expected = i < c.filled ? 128 : 0;
            if (static_cast<unsigned char>(bytes[i]) != expected) {
                ADD_FAILURE() << c.what << ": byte " << i << " is " << int(static_cast<unsigned char>(bytes[i]));
                break;
            }
        }
        const bool logged = !log.messages().empty() &&
                            log.messages()[0].rfind("Exception has been caught while generating waveform. Details: ", 0) == 0;
        EXPECT_EQ(logged, c.reads >= 0) << c.what;
    }
}

}  // namespace
