#include <engine/core/Statistics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(MakeStatistics, RecordsNameTimeAndCount) {
    struct Case {
        const char* name;
        long long time;
        unsigned long long count;
        std::int64_t recordedCount;
    };
    const Case cases[] = {
        {"GetStatistic", 0, 0, 0},
        {"Frames", 1500000, 42, 42},
        {"Huge", -1, std::numeric_limits<unsigned long long>::max(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        const Korvel::Core::Property record = Korvel::Core::MakeStatistics(c.name, c.time, c.count);
        EXPECT_EQ(record.GetName(), c.name);
        ASSERT_TRUE(record.ChildExists("Time")) << c.name;
        ASSERT_TRUE(record.ChildExists("Count")) << c.name;
        EXPECT_EQ(record["Time"].GetInt64(), c.time) << c.name;
        EXPECT_EQ(record["Count"].GetInt64(), c.recordedCount) << c.name;
    }
}

}  // namespace
