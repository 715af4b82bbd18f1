#include <media/StreamHint.h>

#include <interface/Types/ClipInfo.h>

#include <gtest/gtest.h>

namespace {

TEST(StreamHintTest, GroupAndCornerBecomeTrackTypeAndPosition) {
    const struct {
        const char* group;
        const char* position;
        int type;
        int corner;
    } cases[] = {
        {"primary", "BottomRight", 16, 1}, {"pip", "TopRight", 32, 2},       {"other", "TopLeft", 64, 3},
        {"camera", "BottomLeft", 0, 4},    {"Primary", "bottomright", 0, 0}, {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.position);
        Korvel::Vessaro::FormatFile::StreamInfo hint;
        hint.group = c.group;
        hint.pip_position = c.position;
        hint.pip_scale = 0.35;
        Types::ClipInfo info;
        info.trackLevel = 3;
        Core::fillClipInfo(hint, info);
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.position, c.corner);
        EXPECT_EQ(info.trackLevel, 0);
        EXPECT_EQ(info.pipScale, 0.35);
    }
}

}  // namespace
