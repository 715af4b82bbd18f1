#include <logic/Overlay/StickerData.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(StickerDataTest, ParsesEntries) {
    const struct {
        const char* text;
        std::string resource;
        std::int64_t intro, loop, outro;
        std::int32_t count;
    } cases[] = {
        {"resource=confetti;intro=1000;loop=2000;outro=1000;count=2", "confetti", 1000, 2000, 1000, 2},
        {"", "", 0, 0, 0, 0},
        {"loop=2000", "", 0, 2000, 0, 0},
        // Empty entries, entries without "=" and with two "=" are skipped.
        {"resource=a;;intro;loop=1=2;outro=7", "a", 0, 0, 7, 0},
        // Keys are exact: no other case, no blanks around them.
        {"Loop=2000;INTRO=5; outro=3;resource =x", "", 0, 0, 0, 0},
        // A later entry wins; unknown keys change nothing.
        {"intro=1;intro=2;speed=4;resource=a;resource=b", "b", 2, 0, 0, 0},
        // Not numbers give 0.
        {"intro=abc;loop=12ms;outro=1.5;count=", "", 0, 0, 0, 0},
        {"intro=-250;loop=+40;outro=9223372036854775807", "", -250, 40, INT64_MAX, 0},
        // Out of the 64-bit range is not a number.
        {"intro=9223372036854775808", "", 0, 0, 0, 0},
        // count keeps the low 32 bits.
        {"count=4294967298", "", 0, 0, 0, 2},
        {"count=2147483648", "", 0, 0, 0, INT32_MIN},
        {"count=-3", "", 0, 0, 0, -3},
        // The value may be empty or hold UTF-8 text.
        {"resource=", "", 0, 0, 0, 0},
        {"resource=\xc3\xa9t\xc3\xa9 2", "\xc3\xa9t\xc3\xa9 2", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const StickerData data = StickerData::parse(c.text);
        EXPECT_EQ(data.resource, c.resource);
        EXPECT_EQ(data.intro, c.intro);
        EXPECT_EQ(data.loop, c.loop);
        EXPECT_EQ(data.outro, c.outro);
        EXPECT_EQ(data.count, c.count);
    }
}

}  // namespace
