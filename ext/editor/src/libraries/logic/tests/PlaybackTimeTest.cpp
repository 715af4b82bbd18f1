#include <logic/Playback/BoundTime.h>

#include <gtest/gtest.h>

namespace {

using Playback::BoundTime;

struct Case {
    long long from;
    long long to;
    bool toBounded;  // full2bounded when true, bounded2full otherwise
    long long in;
    long long out;
};

TEST(PlaybackBoundTimeTest, ConvertsBetweenRangeAndCompositionTime) {
    const Case cases[] = {
        {10000, 20000, true, 12000, 2000},   // inside the range
        {10000, 20000, true, 5000, 0},       // before it
        {10000, 20000, true, 25000, 10000},  // after it
        {10000, 20000, false, 3000, 13000},
        {10000, 20000, false, 15000, 20000},  // past the range's length
        {10000, 20000, false, -5, 10000},
    };
    for (const Case& c : cases) {
        const BoundTime time{c.from, c.to, true};
        EXPECT_EQ(c.toBounded ? time.full2bounded(c.in) : time.bounded2full(c.in), c.out)
            << c.from << ".." << c.to << (c.toBounded ? " full " : " bounded ") << c.in;
    }
}

TEST(PlaybackBoundTimeTest, UnboundTimesAreTheSame) {
    const BoundTime time;
    EXPECT_EQ(time.full2bounded(12345), 12345);
    EXPECT_EQ(time.bounded2full(12345), 12345);
}

}  // namespace
