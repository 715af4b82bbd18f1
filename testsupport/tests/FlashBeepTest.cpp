#include "FlashBeep.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Korvel::Test::FlashBeepClip;
using Korvel::Test::MakeWithFfmpeg;
using Korvel::Test::ReadSync;

class FlashBeepRateTest : public testing::TestWithParam<const char*> {};

// Each rate's clip is in sync by itself: the measure of an export starts
// from a source without an offset of its own.
TEST_P(FlashBeepRateTest, EverySecondFlashesWithItsBeep) {
    const std::string clip = FlashBeepClip(GetParam(), 4);
    const Korvel::Test::SyncReading reading = ReadSync(clip, 4);
    ASSERT_EQ(reading.flashes.size(), 4u);
    EXPECT_EQ(reading.beeps.size(), 4u);
    EXPECT_EQ(reading.lonelyFlashes, 0);
    EXPECT_LT(reading.worstOffset, 0.002);
    EXPECT_LT(reading.longestSilence, 1.0);
    for (std::size_t k = 0; k < reading.flashes.size(); ++k)
        EXPECT_NEAR(reading.flashes[k], k, 1.0 / 59.94) << "flash " << k;
}

INSTANTIATE_TEST_SUITE_P(Rates, FlashBeepRateTest, testing::Values("60000/1001", "30", "25", "vfr"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name == "60000/1001" ? std::string("r5994") : "r" + name;
                         });

TEST(FlashBeepTest, ReadsASoundLateByItsOffset) {
    const std::string clip = FlashBeepClip("30", 4);
    const std::string late = MakeWithFfmpeg(
        "flash_beep_late_sound.mp4", {"-i", clip, "-af", "adelay=100:all=1", "-c:v", "copy", "-c:a", "aac"});
    const Korvel::Test::SyncReading reading = ReadSync(late, 4);
    EXPECT_NEAR(reading.worstOffset, 0.1, 0.003);
}

TEST(FlashBeepTest, ReadsTheSilenceOfASoundThatStopsEarly) {
    const std::string clip = FlashBeepClip("25", 4);
    const std::string cut =
        MakeWithFfmpeg("flash_beep_sound_cut.mp4", {"-i", clip, "-af", "atrim=end=1.5", "-c:v", "copy", "-c:a", "aac"});
    const Korvel::Test::SyncReading reading = ReadSync(cut, 4);
    EXPECT_EQ(reading.beeps.size(), 2u);
    EXPECT_EQ(reading.lonelyFlashes, 2);
    EXPECT_GT(reading.longestSilence, 2.4);
}

}  // namespace
