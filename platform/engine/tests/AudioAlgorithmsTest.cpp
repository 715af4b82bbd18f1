#include <engine/audio/AudioAlgorithms.h>

#include <basekit/Exception.h>

#include <boost/exception/get_error_info.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Korvel::Proc::Audio2Mix;
using Korvel::Proc::AudioRef;
namespace Conf = Korvel::Conf;

template <class T>
AudioRef refOf(std::vector<T>& samples, int format, int layout = Conf::CL_MONO) {
    AudioRef ref;
    ref.sampleInfo.Init(format, 48000, layout);
    ref.data = samples.data();
    ref.size = samples.size() * sizeof(T);
    ref.sampleCount = static_cast<std::int32_t>(samples.size());
    return ref;
}

template <class T>
std::vector<T> mix(int format, std::vector<std::vector<T>> inputs, double volume = 1.0) {
    std::vector<T> out(inputs.front().size());
    std::vector<Audio2Mix> mixes;
    for (auto& in : inputs)
        mixes.push_back(Audio2Mix{refOf(in, format), volume, {}});
    Korvel::Proc::MixAudio(refOf(out, format), mixes);
    return out;
}

TEST(MixAudioTest, OneInputAtFullVolumeIsReproduced) {
    EXPECT_EQ(mix<unsigned char>(Conf::SF_U8, {{0, 1, 127, 128, 200, 255}}),
              (std::vector<unsigned char>{0, 1, 127, 128, 200, 255}));
    EXPECT_EQ(mix<short>(Conf::SF_S16P, {{-32768, -1, 0, 7, 32767}}), (std::vector<short>{-32768, -1, 0, 7, 32767}));
    EXPECT_EQ(mix<int>(Conf::SF_S32, {{INT32_MIN, -3, 0, 5, INT32_MAX}}),
              (std::vector<int>{INT32_MIN, -3, 0, 5, INT32_MAX}));
    EXPECT_EQ(mix<float>(Conf::SF_FLT, {{-1.0f, -0.25f, 0.0f, 0.5f, 1.0f}}),
              (std::vector<float>{-1.0f, -0.25f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(mix<double>(Conf::SF_DBLP, {{-1.0, 0.125, 1.0}}), (std::vector<double>{-1.0, 0.125, 1.0}));
}

TEST(MixAudioTest, SumsAreLimitedToTheTypesRange) {
    EXPECT_EQ(mix<unsigned char>(Conf::SF_U8, {{128, 255, 0}, {128, 255, 0}}),
              (std::vector<unsigned char>{128, 255, 0}));
    EXPECT_EQ(mix<short>(Conf::SF_S16, {{20000, -20000, 100}, {20000, -20000, 23}}),
              (std::vector<short>{32767, -32768, 123}));
    EXPECT_EQ(mix<int>(Conf::SF_S32, {{2000000000, -2000000000}, {2000000000, -2000000000}}),
              (std::vector<int>{INT32_MAX, INT32_MIN}));
    EXPECT_EQ(mix<float>(Conf::SF_FLT, {{0.8f, -0.8f, 0.25f}, {0.8f, -0.8f, 0.25f}}),
              (std::vector<float>{1.0f, -1.0f, 0.5f}));
    EXPECT_EQ(mix<double>(Conf::SF_DBL, {{0.8, -0.8}, {0.8, -0.8}}), (std::vector<double>{1.0, -1.0}));
}

TEST(MixAudioTest, FixedPointVolumesRoundHalvesUpAndFillTheWorkingSlots) {
    std::vector<short> a{3, -3, 1000};
    std::vector<short> out(3);
    std::vector<Audio2Mix> inputs{{refOf(a, Conf::SF_S16), 0.5, {}}};
    Korvel::Proc::MixAudio(refOf(out, Conf::SF_S16), inputs);
    EXPECT_EQ(out, (std::vector<short>{2, -1, 500}));
    EXPECT_EQ(inputs[0].volumeFixed.s16, 128);

    // -1.0 becomes -255, not -256.
    std::vector<int> b{256};
    std::vector<int> outB(1);
    std::vector<Audio2Mix> negative{{refOf(b, Conf::SF_S32), -1.0, {}}};
    Korvel::Proc::MixAudio(refOf(outB, Conf::SF_S32), negative);
    EXPECT_EQ(negative[0].volumeFixed.s32, -255);
    EXPECT_EQ(outB[0], -255);
}

TEST(MixAudioTest, NoInputsLeaveTheOutputAlone) {
    std::vector<short> out{1, 2, 3};
    AudioRef ref = refOf(out, Conf::SF_S64);
    EXPECT_NO_THROW(Korvel::Proc::MixAudio(ref, {}));
    EXPECT_EQ(out, (std::vector<short>{1, 2, 3}));
}

TEST(MixAudioTest, PlanarOutputCountsEveryPlane) {
    // Two planes of two samples: all four are mixed.
    std::vector<short> in{1, 2, 3, 4};
    std::vector<short> out(4);
    AudioRef inRef = refOf(in, Conf::SF_S16P, Conf::CL_STEREO);
    AudioRef outRef = refOf(out, Conf::SF_S16P, Conf::CL_STEREO);
    inRef.size = outRef.size = 2 * sizeof(short);
    Korvel::Proc::MixAudio(outRef, {{inRef, 1.0, {}}});
    EXPECT_EQ(out, in);
}

TEST(VolumizeAudioTest, ScalesEveryTypeInPlace) {
    std::vector<short> s16{3, -3, 32767};
    Korvel::Proc::VolumizeAudio(refOf(s16, Conf::SF_S16), refOf(s16, Conf::SF_S16), 0.5);
    EXPECT_EQ(s16, (std::vector<short>{2, -1, 16384}));

    std::vector<short> loud{20000, -20000};
    Korvel::Proc::VolumizeAudio(refOf(loud, Conf::SF_S16), refOf(loud, Conf::SF_S16), 2.0);
    EXPECT_EQ(loud, (std::vector<short>{32767, -32768}));

    std::vector<unsigned char> u8{0, 128, 255};
    Korvel::Proc::VolumizeAudio(refOf(u8, Conf::SF_U8), refOf(u8, Conf::SF_U8), 0.5);
    EXPECT_EQ(u8, (std::vector<unsigned char>{64, 128, 192}));

    std::vector<float> f{0.75f, -0.75f};
    std::vector<float> fOut(2);
    Korvel::Proc::VolumizeAudio(refOf(fOut, Conf::SF_FLT), refOf(f, Conf::SF_FLT), 2.0);
    EXPECT_EQ(fOut, (std::vector<float>{1.0f, -1.0f}));
}

TEST(VolumizeAudioTest, TinyVolumesSilenceIntegerBuffers) {
    std::vector<unsigned char> u8{0, 77, 255};
    std::vector<short> s16{-32768, 5, 32767};
    std::vector<int> s32{INT32_MIN, 5, INT32_MAX};
    Korvel::Proc::VolumizeAudio(refOf(u8, Conf::SF_U8), refOf(u8, Conf::SF_U8), 0.001);
    Korvel::Proc::VolumizeAudio(refOf(s16, Conf::SF_S16), refOf(s16, Conf::SF_S16), 0.001);
    Korvel::Proc::VolumizeAudio(refOf(s32, Conf::SF_S32P), refOf(s32, Conf::SF_S32P), 0.001);
    EXPECT_EQ(u8, (std::vector<unsigned char>(3, 128)));
    EXPECT_EQ(s16, (std::vector<short>(3, 0)));
    EXPECT_EQ(s32, (std::vector<int>(3, 0)));
}

TEST(ClipAudioTest, LimitsFloatsAndCopiesIntegers) {
    std::vector<float> f{1.5f, -2.0f, 0.5f};
    std::vector<float> fOut(3);
    Korvel::Proc::ClipAudio(refOf(fOut, Conf::SF_FLT), refOf(f, Conf::SF_FLT));
    EXPECT_EQ(fOut, (std::vector<float>{1.0f, -1.0f, 0.5f}));

    std::vector<double> d{3.0, -0.5};
    Korvel::Proc::ClipAudio(refOf(d, Conf::SF_DBL), refOf(d, Conf::SF_DBL));
    EXPECT_EQ(d, (std::vector<double>{1.0, -0.5}));

    std::vector<short> s{32767, -32768, 9};
    std::vector<short> sOut(3);
    Korvel::Proc::ClipAudio(refOf(sOut, Conf::SF_S16), refOf(s, Conf::SF_S16));
    EXPECT_EQ(sOut, s);
}

TEST(EstimateLevelTest, PeakIsTheLargestMagnitudeAndRmsCoversEveryPlane) {
    std::vector<short> both{-16384, 16384};
    auto level = Korvel::Proc::EstimateLevel(refOf(both, Conf::SF_S16));
    EXPECT_NEAR(level.peak, 0.5, 1e-4);
    EXPECT_NEAR(level.rms, 0.5, 1e-4);

    std::vector<short> negative{-16384, -16384};
    level = Korvel::Proc::EstimateLevel(refOf(negative, Conf::SF_S16));
    EXPECT_NEAR(level.peak, 0.5, 1e-4);
    EXPECT_NEAR(level.rms, 0.5, 1e-4);

    std::vector<unsigned char> u8{255, 128};
    level = Korvel::Proc::EstimateLevel(refOf(u8, Conf::SF_U8));
    EXPECT_DOUBLE_EQ(level.peak, 0.9921875);

    // Planar stereo: each plane's first sampleCount values; the rest is ignored.
    std::vector<float> planes{0.5f, 0.5f, 99.0f, -1.0f, 0.0f, 99.0f};
    AudioRef planar = refOf(planes, Conf::SF_FLTP, Conf::CL_STEREO);
    planar.size = 3 * sizeof(float);
    planar.sampleCount = 2;
    level = Korvel::Proc::EstimateLevel(planar);
    EXPECT_DOUBLE_EQ(level.peak, 1.0);
    EXPECT_DOUBLE_EQ(level.rms, std::sqrt(1.5 / 4));
}

TEST(EstimateLevelTest, EmptyBuffersMeasureNothing) {
    std::vector<short> samples{1000};
    AudioRef none = refOf(samples, Conf::SF_S16);
    none.sampleCount = 0;
    auto level = Korvel::Proc::EstimateLevel(none);
    EXPECT_EQ(level.peak, 0);
    EXPECT_EQ(level.rms, 0);

    AudioRef noChannels = refOf(samples, Conf::SF_S16P, Conf::CL_UNKNOWN);
    level = Korvel::Proc::EstimateLevel(noChannels);
    EXPECT_EQ(level.peak, 0);
    EXPECT_EQ(level.rms, 0);
}

TEST(AudioAlgorithmsTest, OtherSampleTypesFailWithTheFunctionsText) {
    std::vector<long long> samples{1, 2};
    std::vector<long long> before = samples;
    const AudioRef ref = refOf(samples, Conf::SF_S64);
    auto textOf = [](auto call) {
        try {
            call();
        } catch (const Korvel::Exception& e) {
            const std::string* text = boost::get_error_info<Korvel::TagDescription>(e);
            EXPECT_NE(boost::get_error_info<Korvel::TagCallStack>(e), nullptr);
            return text ? *text : std::string();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(textOf([&] { Korvel::Proc::MixAudio(ref, {{ref, 1.0, {}}}); }),
              "MixAudio doesn't support this sample format");
    EXPECT_EQ(textOf([&] { Korvel::Proc::VolumizeAudio(ref, ref, 0.5); }),
              "VolumizeAudio doesn't support this sample format");
    EXPECT_EQ(textOf([&] { Korvel::Proc::ClipAudio(ref, ref); }), "ClipAudio doesn't support this sample format");
    EXPECT_EQ(textOf([&] { Korvel::Proc::EstimateLevel(ref); }), "EstimateLevel doesn't support this sample format");
    EXPECT_EQ(samples, before);
}

}  // namespace
