// Colour bars exported through the window's export dialog, read back from
// the written file: each bar keeps its colour whatever the source's matrix
// (its tags, or for an untagged source the one players take by its size),
// and the film is tagged with the matrix it is written in: BT.709 for HD,
// BT.601 for SD, limited range.
#include "ColourBars.h"
#include "ExportTestSupport.h"
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

using ColourBars::Bar;
using ColourBars::Yuv;

struct BarsCase {
    const char* name;
    ColourBars::Clip source;
    // The export dialog's tab and preset, and whether the film is HD.
    const char* tab;
    const char* preset;
    bool filmHd;
};

void PrintTo(const BarsCase& c, std::ostream* out) { *out << c.name; }

// Two steps of the 8-bit scale, past the rounding of the means.
constexpr double kSteps = 2.001;

class ExportedBarsTest : public ExportingWindowFixture, public testing::WithParamInterface<BarsCase> {};

TEST_P(ExportedBarsTest, KeepTheirColoursAndAreTaggedWithTheFilmsMatrix) {
    const BarsCase& c = GetParam();
    const std::string source = c.source.make();
    ASSERT_EQ(ExportTests::colourTagsOf(source)["color_space"], c.source.tagged ? "bt709" : "unknown");
    addClip(QString::fromStdString(source));
    ASSERT_TRUE(lengthBecomes(2000));

    const std::string film = exportFilm(*window, sandbox.makeFolder(QStringLiteral("films")), c.tab,
                                        QString::fromLatin1(c.preset));
    ASSERT_FALSE(film.empty());
    const char* matrix = c.filmHd ? "bt709" : "smpte170m";
    std::map<std::string, std::string> tags = ExportTests::colourTagsOf(film);
    EXPECT_EQ(tags["color_space"], matrix);
    EXPECT_EQ(tags["color_primaries"], matrix);
    EXPECT_EQ(tags["color_transfer"], matrix);
    EXPECT_EQ(tags["color_range"], "tv");

    const ExportTests::YuvPicture original = ExportTests::yuvOfFile(source, 1.0);
    const ExportTests::YuvPicture written = ExportTests::yuvOfFile(film, 1.0);
    ASSERT_GT(original.width, 0);
    ASSERT_GT(written.width, 0);
    // The picture fits the film's frame between bars: the project's frame
    // and the film's have one shape.
    const double scale = std::min(static_cast<double>(written.width) / original.width,
                                  static_cast<double>(written.height) / original.height);
    const double left = (written.width - original.width * scale) / 2;
    const double top = (written.height - original.height * scale) / 2;
    const std::vector<Bar> bars = ColourBars::barsOf(original);
    ASSERT_GE(bars.size(), 7u);
    for (const Bar& bar : bars) {
        // The middle half of the bar, in the middle rows of the upper part,
        // clear of the edges that scaling blurs.
        const int from = bar.left + (bar.right - bar.left) / 4;
        const int to = bar.right - (bar.right - bar.left) / 4;
        const int upper = original.height / 8;
        const int lower = original.height / 2;
        const Yuv expected =
            ColourBars::inMatrix(ColourBars::meanOf(original, from, upper, to, lower), c.source.hd, c.filmHd);
        const Yuv shown =
            ColourBars::meanOf(written, static_cast<int>(left + from * scale), static_cast<int>(top + upper * scale),
                               static_cast<int>(left + to * scale), static_cast<int>(top + lower * scale));
        SCOPED_TRACE(testing::Message() << "bar at " << bar.left << ": " << expected << " written as " << shown);
        EXPECT_NEAR(shown.y, expected.y, kSteps);
        EXPECT_NEAR(shown.u, expected.u, kSteps);
        EXPECT_NEAR(shown.v, expected.v, kSteps);
    }
}

constexpr const char* kVideo = "saveAsVideoButton";
constexpr const char* kMp4 = "MP4 (H.264, AAC)";

INSTANTIATE_TEST_SUITE_P(
    Sources, ExportedBarsTest,
    testing::Values(BarsCase{"hd_tagged_709", ColourBars::hdTagged(), kVideo, kMp4, true},
                    BarsCase{"hd_untagged", ColourBars::hdUntagged(), kVideo, kMp4, true},
                    BarsCase{"720p_untagged", ColourBars::hd720Untagged(), kVideo, kMp4, true},
                    BarsCase{"sd_untagged", ColourBars::sdUntagged(), kVideo, kMp4, true},
                    BarsCase{"prores_10_bit_untagged", ColourBars::proresUntagged(), kVideo, kMp4, true},
                    BarsCase{"hd_tagged_709_to_mkv", ColourBars::hdTagged(), kVideo, "MKV (H.264, AAC)", true},
                    BarsCase{"hd_tagged_709_to_phone", ColourBars::hdTagged(), "saveForMobileDevicesButton",
                             "Phone (H.264, 640x360)", false}),
    [](const testing::TestParamInfo<BarsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
