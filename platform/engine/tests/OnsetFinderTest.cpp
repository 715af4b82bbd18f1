#include "FilterChecks.h"

#include <engine/audio/OnsetFinder.h>
#include <engine/frames/DataAudioFF.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Korvel::Conf::SampleInfo;
using Korvel::Proc::OnsetFinder;

using Signal = std::function<double(int, long long)>;

// The onsets `finder` finds in the first `samples` samples of `value`, fed
// in blocks of 1000 and again from each onset on, as its callers do.
std::vector<long long> onsetsIn(OnsetFinder& finder, const SampleInfo& info, long long samples, const Signal& value) {
    std::vector<long long> onsets;
    long long at = 0;
    while (at < samples) {
        const int count = static_cast<int>(std::min<long long>(1000, samples - at));
        const int onset = finder.Find(*EngineTest::MakeBlock(info, count, value, at));
        if (onset < 0) {
            at += count;
            continue;
        }
        if (!onsets.empty() && onsets.back() == at + onset) {
            ADD_FAILURE() << "onset " << at + onset << " found again";
            break;
        }
        onsets.push_back(at + onset);
        at += onset;
    }
    return onsets;
}

// Sample numbers at 48 kHz: 50 ms are 2400 samples.
constexpr long long STEP = 4817;

// `before` up to sample `at`, then `after`, on every channel.
Signal step(double before, double after, long long at = STEP) {
    return [=](int, long long i) { return i < at ? before : after; };
}

struct OnsetCase {
    const char* name;
    Signal value;
    std::vector<long long> onsets;
};

std::vector<OnsetCase> onsetCases() {
    const double quiet = 0.003;
    return {
        {"a step from quiet", step(quiet, 0.5), {STEP}},
        {"a step from digital silence", step(0, 0.5), {STEP}},
        {"a step of the second channel only",
         [=](int channel, long long i) { return channel == 1 && i >= STEP ? -0.5 : quiet; },
         {STEP}},
        {"a step soon after the start", step(0, 0.5, 10), {10}},
        {"a step to below -40 dBFS", step(0, 0.008), {}},
        {"a rise of less than 12 dB", step(0.1, 0.38), {}},
        {"a step 41 ms after a louder part",
         [=](int, long long i) { return i < STEP - 2000 ? 0.2 : step(quiet, 0.5)(0, i); },
         {}},
        {"a step 70 ms after a louder part",
         [=](int, long long i) { return i < STEP - 3360 ? 0.2 : step(quiet, 0.5)(0, i); },
         {STEP}},
        {"a click rising over a few samples above a quieter tone",
         [](int, long long i) {
             const double tone = -0.05 * std::sin(2 * M_PI * 440 * (i - STEP) / 48000);
             return i < STEP ? tone : tone + 0.6 * std::sin(2 * M_PI * 1000 * (i - STEP) / 48000);
         },
         {STEP + 1}},
        {"two bursts 66 ms apart",
         [=](int, long long i) {
             if (i >= STEP && i < STEP + 480)
                 return 0.1;
             return i >= STEP + 3180 ? 0.8 : quiet;
         },
         {STEP, STEP + 3180}},
        {"a louder step 21 ms after an onset",
         [=](int, long long i) {
             if (i == STEP)
                 return 0.02;
             return i >= STEP + 1000 ? 0.5 : quiet;
         },
         {STEP}},
        {"loud from the start", step(0.5, 0.5), {}},
        {"a steady tone", [](int, long long i) { return 0.5 * std::cos(i * 0.0576); }, {}},
    };
}

struct FinderFormat {
    const char* name;
    int format;
};

class OnsetFinderTest : public testing::TestWithParam<FinderFormat> {
protected:
    SampleInfo info() const {
        SampleInfo info;
        info.Init(GetParam().format, 48000, Korvel::Conf::CL_STEREO);
        return info;
    }
};

TEST_P(OnsetFinderTest, FindsStrongOnsetsAtTheirFirstSample) {
    for (const OnsetCase& c : onsetCases()) {
        SCOPED_TRACE(c.name);
        OnsetFinder finder;
        EXPECT_EQ(onsetsIn(finder, info(), 9600, c.value), c.onsets);
    }
}

TEST_P(OnsetFinderTest, ResetForgetsTheSamplesBefore) {
    OnsetFinder finder;
    EXPECT_EQ(onsetsIn(finder, info(), 3000, step(0.5, 0.5)), std::vector<long long>{});
    // Without the reset the step would be no louder than the peak before.
    finder.Reset();
    EXPECT_EQ(onsetsIn(finder, info(), 3000, step(0, 0.5, 10)), std::vector<long long>{10});
    OnsetFinder kept;
    onsetsIn(kept, info(), 3000, step(0.5, 0.5));
    EXPECT_EQ(onsetsIn(kept, info(), 3000, step(0, 0.5, 10)), std::vector<long long>{});
}

INSTANTIATE_TEST_SUITE_P(Formats, OnsetFinderTest,
                         testing::Values(FinderFormat{"u8", Korvel::Conf::SF_U8},
                                         FinderFormat{"u8p", Korvel::Conf::SF_U8P},
                                         FinderFormat{"s16", Korvel::Conf::SF_S16},
                                         FinderFormat{"s16p", Korvel::Conf::SF_S16P},
                                         FinderFormat{"s32", Korvel::Conf::SF_S32},
                                         FinderFormat{"s32p", Korvel::Conf::SF_S32P},
                                         FinderFormat{"flt", Korvel::Conf::SF_FLT},
                                         FinderFormat{"fltp", Korvel::Conf::SF_FLTP},
                                         FinderFormat{"dbl", Korvel::Conf::SF_DBL},
                                         FinderFormat{"dblp", Korvel::Conf::SF_DBLP}),
                         [](const testing::TestParamInfo<FinderFormat>& info) { return std::string(info.param.name); });

TEST(OnsetFinderOtherTest, OtherSampleTypesGiveNone) {
    SampleInfo info;
    info.Init(Korvel::Conf::SF_S64, 48000, Korvel::Conf::CL_MONO);
    const auto block = Korvel::Proc::DataAudioFF::CreateBySampleCount(info, 1000);
    const std::int64_t loud = INT64_MAX / 2;
    std::memcpy(block->GetData(0) + 500 * sizeof loud, &loud, sizeof loud);
    OnsetFinder finder;
    EXPECT_EQ(finder.Find(*block), -1);
}

}  // namespace
