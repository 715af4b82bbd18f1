// How YUV pictures are read (by their tags, untagged ones as players read
// them) and which tags the engine writes.
#include <engine/frames/YuvColours.h>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <optional>
#include <ostream>

namespace {

using Korvel::FF::ColourTags;
using Korvel::FF::YuvColours;

struct ReadCase {
    const char* name;
    AVPixelFormat format;
    int width;
    int height;
    AVColorSpace matrix;
    AVColorRange range;
    std::optional<YuvColours> expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ColoursOfPictures : public testing::TestWithParam<ReadCase> {};

TEST_P(ColoursOfPictures, AreTheirTagsOrWhatPlayersTakeForUntaggedOnes) {
    const ReadCase& c = GetParam();
    const std::optional<YuvColours> read = Korvel::FF::ColoursOf(c.format, c.width, c.height, c.matrix, c.range);
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (!read)
        return;
    EXPECT_EQ(av_color_space_name(read->matrix), std::string(av_color_space_name(c.expected->matrix)));
    EXPECT_EQ(read->full, c.expected->full);
}

constexpr YuvColours bt709{AVCOL_SPC_BT709, false};
constexpr YuvColours bt601{AVCOL_SPC_BT470BG, false};

INSTANTIATE_TEST_SUITE_P(
    Pictures, ColoursOfPictures,
    testing::Values(
        ReadCase{"untagged_1080p", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED,
                 bt709},
        ReadCase{"untagged_720p", AV_PIX_FMT_YUV420P, 1280, 720, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, bt709},
        ReadCase{"untagged_wide_hd_crop", AV_PIX_FMT_YUV420P, 1280, 536, AVCOL_SPC_UNSPECIFIED,
                 AVCOL_RANGE_UNSPECIFIED, bt709},
        ReadCase{"untagged_portrait_phone", AV_PIX_FMT_YUV420P, 1080, 1920, AVCOL_SPC_UNSPECIFIED,
                 AVCOL_RANGE_UNSPECIFIED, bt709},
        ReadCase{"untagged_pal", AV_PIX_FMT_YUV420P, 720, 576, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, bt601},
        ReadCase{"untagged_qhd", AV_PIX_FMT_YUV420P, 960, 540, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, bt601},
        ReadCase{"untagged_10_bit_prores", AV_PIX_FMT_YUV422P10LE, 1920, 1080, AVCOL_SPC_UNSPECIFIED,
                 AVCOL_RANGE_UNSPECIFIED, bt709},
        ReadCase{"reserved_tag_1080p", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_RESERVED, AVCOL_RANGE_MPEG, bt709},
        ReadCase{"tagged_709_sd", AV_PIX_FMT_YUV420P, 640, 480, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG, bt709},
        ReadCase{"tagged_601_hd", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_SMPTE170M, AVCOL_RANGE_UNSPECIFIED,
                 bt601},
        ReadCase{"tagged_2020", AV_PIX_FMT_YUV420P10LE, 3840, 2160, AVCOL_SPC_BT2020_NCL, AVCOL_RANGE_MPEG,
                 YuvColours{AVCOL_SPC_BT2020_NCL, false}},
        ReadCase{"full_range_phone", AV_PIX_FMT_YUV420P, 1920, 1080, AVCOL_SPC_BT709, AVCOL_RANGE_JPEG,
                 YuvColours{AVCOL_SPC_BT709, true}},
        ReadCase{"untagged_jpeg", AV_PIX_FMT_YUVJ420P, 4000, 3000, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED,
                 YuvColours{AVCOL_SPC_BT470BG, true}},
        ReadCase{"bgra", AV_PIX_FMT_BGRA, 1920, 1080, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, std::nullopt},
        ReadCase{"grey", AV_PIX_FMT_GRAY8, 1920, 1080, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED, std::nullopt}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    AVPixelFormat format;
    int width;
    int height;
    const char* matrix;
    const char* primaries;
    const char* transfer;
    const char* range;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class OutputTagsOfExports : public testing::TestWithParam<WriteCase> {};

TEST_P(OutputTagsOfExports, AreBt709ForHdAndBt601ForSd) {
    const WriteCase& c = GetParam();
    const ColourTags tags = Korvel::FF::OutputTags(c.format, c.width, c.height);
    EXPECT_EQ(std::string(av_color_space_name(tags.matrix)), c.matrix);
    EXPECT_EQ(std::string(av_color_primaries_name(tags.primaries)), c.primaries);
    EXPECT_EQ(std::string(av_color_transfer_name(tags.transfer)), c.transfer);
    EXPECT_EQ(std::string(av_color_range_name(tags.range)), c.range);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, OutputTagsOfExports,
    testing::Values(WriteCase{"h264_1080p", AV_PIX_FMT_YUV420P, 1920, 1080, "bt709", "bt709", "bt709", "tv"},
                    WriteCase{"h264_720p", AV_PIX_FMT_YUV420P, 1280, 720, "bt709", "bt709", "bt709", "tv"},
                    WriteCase{"prores_1080p", AV_PIX_FMT_YUV422P10LE, 1920, 1080, "bt709", "bt709", "bt709", "tv"},
                    WriteCase{"phone_360p", AV_PIX_FMT_YUV420P, 640, 360, "smpte170m", "smpte170m", "smpte170m",
                              "tv"},
                    WriteCase{"mjpeg", AV_PIX_FMT_YUVJ420P, 1920, 1080, "bt470bg", "bt709", "bt709", "pc"},
                    WriteCase{"png", AV_PIX_FMT_RGB24, 1920, 1080, "unknown", "unknown", "unknown", "unknown"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(ColoursOfFrames, ReadTheFramesFormatSizeAndTags) {
    AVFrame frame{};
    frame.format = AV_PIX_FMT_YUV420P;
    frame.width = 720;
    frame.height = 480;
    frame.colorspace = AVCOL_SPC_BT709;
    frame.color_range = AVCOL_RANGE_JPEG;
    EXPECT_EQ(Korvel::FF::ColoursOf(frame), (YuvColours{AVCOL_SPC_BT709, true}));
    frame.colorspace = AVCOL_SPC_UNSPECIFIED;
    frame.color_range = AVCOL_RANGE_UNSPECIFIED;
    EXPECT_EQ(Korvel::FF::ColoursOf(frame), bt601);
    frame.height = 720;
    EXPECT_EQ(Korvel::FF::ColoursOf(frame), bt709);
}

}  // namespace
