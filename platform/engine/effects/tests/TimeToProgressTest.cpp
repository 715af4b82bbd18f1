#include <engine/effects/TimeToProgress.h>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Korvel::Proc::TimeToProgress;

struct LinearCase {
    const char* name;
    long long time, start, end;
    double progress;
};

TEST(TimeToProgressTest, LinearRunsFromZeroAtStartToOneAtEnd) {
    const LinearCase cases[] = {
        {"start", 0, 0, 1000000, 0.0},
        {"halfway", 500000, 0, 1000000, 0.5},
        {"end", 1000000, 0, 1000000, 1.0},
        {"offset range", 3000, 2000, 6000, 0.25},
        {"before the range", 1000, 2000, 6000, -0.25},
        {"after the range", 8000, 2000, 6000, 1.5},
        {"empty range", 5, 7, 7, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TimeToProgress::Linear(c.time, c.start, c.end), c.progress) << c.name;
}

TEST(TimeToProgressTest, ProgressCallsTheFunctionWithItsRange) {
    std::vector<std::tuple<long long, long long, long long>> calls;
    const TimeToProgress mapping(100, 900, [&](long long t, long long s, long long e) {
        calls.emplace_back(t, s, e);
        return 0.75;
    });
    EXPECT_DOUBLE_EQ(mapping.Progress(300), 0.75);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_tuple(300LL, 100LL, 900LL));
    EXPECT_EQ(mapping.GetStart(), 100);
    EXPECT_EQ(mapping.GetEnd(), 900);
}

TEST(TimeToProgressTest, LinearMappingAndTheMappingWithoutFunction) {
    const TimeToProgress linear(0, 2000000, &TimeToProgress::Linear);
    EXPECT_DOUBLE_EQ(linear.Progress(500000), 0.25);
    // No mapping leaves an effect at its full strength.
    EXPECT_DOUBLE_EQ(TimeToProgress().Progress(123456), 1.0);
}

}  // namespace
