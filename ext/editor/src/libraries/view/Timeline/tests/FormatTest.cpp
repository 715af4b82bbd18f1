// Durations as the timeline and its tooltips write them.
#include "view/Timeline/Format.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatTest, FullDurationsAreHoursMinutesAndSecondsWithOptionalMilliseconds) {
    const struct {
        long long ms;
        bool withMilliseconds;
        const char* expected;
    } rows[] = {
        {3723004, false, "01:02:03"},
        {3723004, true, "01:02:03.004"},
        {0, false, "00:00:00"},
        {0, true, "00:00:00.000"},
        {59999, false, "00:00:59"},  // never rounded up
        {59999, true, "00:00:59.999"},
        {60000, false, "00:01:00"},
        {3599999, true, "00:59:59.999"},
        {360000000, false, "100:00:00"},  // hours take what digits they need
        {36000000, true, "10:00:00.000"},
        {45, true, "00:00:00.045"},
        {1230, true, "00:00:01.230"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Format::formatFull(row.ms, row.withMilliseconds).toStdString(), row.expected)
            << row.ms << (row.withMilliseconds ? " with ms" : "");
}

}  // namespace
