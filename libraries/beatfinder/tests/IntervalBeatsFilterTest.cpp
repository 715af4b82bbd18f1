#include <beatfinder/IntervalBeatsFilter.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

using Korvel::Proc::BeatDetection::IntervalBeatsFilter;
using Beats = std::map<long long, double>;

TEST(IntervalBeatsFilterTest, KeepsTheStrongestBeatPerIntervalAndFillsLongGaps) {
    struct Case {
        const char* name;
        long long interval;
        Beats in, out;
    };
    const Case cases[] = {
        {"empty", 1000000, {}, {}},
        {"a single beat", 1000000, {{700, 0.4}}, {{700, 0.4}}},
        {"strongest of the first interval, then the next beat after an empty window; the gap of 4.5 s gets "
         "three fillers 1.125 s apart",
         1000000,
         {{0, 1.0}, {500000, 2.0}, {1200000, 0.5}, {5000000, 0.7}},
         {{500000, 2.0}, {1625000, 1.0}, {2750000, 1.0}, {3875000, 1.0}, {5000000, 0.7}}},
        {"equal strengths: the earliest wins", 1000000, {{0, 0.5}, {400000, 0.5}, {900000, 0.5}}, {{0, 0.5}}},
        {"a gap just under two intervals gets no filler", 1000000, {{0, 0.5}, {1999999, 0.6}},
         {{0, 0.5}, {1999999, 0.6}}},
        {"a gap of exactly two intervals gets one in the middle", 1000000, {{0, 0.5}, {2000000, 0.6}},
         {{0, 0.5}, {1000000, 1.0}, {2000000, 0.6}}},
        {"the next window starts one interval after the chosen beat", 1000, {{0, 0.4}, {900, 0.9}, {1500, 0.8}, {1950, 0.7}},
         {{900, 0.9}, {1950, 0.7}}},
    };
    for (const Case& c : cases) {
        IntervalBeatsFilter filter(c.interval);
        const Beats input = c.in;
        EXPECT_EQ(filter.Filtrate(input), c.out) << c.name;
        EXPECT_EQ(input, c.in) << "the input stays as it was";
    }
}

TEST(IntervalBeatsFilterTest, EveryResultIsAtLeastOneIntervalApart) {
    std::srand(7);
    for (int round = 0; round < 50; ++round) {
        const long long interval = 1000 + std::rand() % 500000;
        Beats beats;
        long long t = std::rand() % 100000;
        for (int i = 0; i < 200; ++i) {
            t += std::rand() % (3 * interval);
            beats[t] = 0.35 + (std::rand() % 1000) / 500.0;
        }
        IntervalBeatsFilter filter(interval);
        const Beats out = filter.Filtrate(beats);
        long long previous = -1;
        for (const auto& beat : out) {
            if (previous >= 0) {
                ASSERT_GE(beat.first - previous, interval) << "round " << round << " at " << beat.first;
            }
            previous = beat.first;
            const auto source = beats.find(beat.first);
            ASSERT_EQ(beat.second, source != beats.end() ? source->second : 1.0) << "fillers have strength 1";
        }
    }
}

TEST(IntervalBeatsFilterTest, RefusesIntervalsThatAreNotPositive) {
    EXPECT_THROW(IntervalBeatsFilter(0), std::invalid_argument);
    IntervalBeatsFilter filter(5);
    EXPECT_THROW(filter.setInterval(-1), std::invalid_argument);
    EXPECT_EQ(filter.interval(), 5);
}

}  // namespace
