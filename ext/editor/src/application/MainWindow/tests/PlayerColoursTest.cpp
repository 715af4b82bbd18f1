// The player's picture of colour bars: each bar in the colour of its YUV by
// the source's matrix (its tags, or for an untagged source the one players
// take by its size), as the export writes it.
#include "ColourBars.h"
#include "ExportTestSupport.h"
#include "MainWindowFixture.h"

#include <EventLoop.h>
#include <VideoWindowCounter.h>

#include <QtGui/QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

using ColourBars::Bar;

struct ShownCase {
    const char* name;
    ColourBars::Clip source;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

// The bar's colour, seen where the player draws its middle.
struct BarSeen {
    QPoint at;
    QColor expected;
};

// Within the 3 steps libswscale's conversions are off by, and a step of
// drawing; a wrong matrix is 10 steps off and more on the coloured bars.
bool near(QRgb shown, const QColor& expected) {
    return std::abs(qRed(shown) - expected.red()) <= 4 && std::abs(qGreen(shown) - expected.green()) <= 4 &&
           std::abs(qBlue(shown) - expected.blue()) <= 4;
}

class PlayerColoursTest : public MainWindowFixture, public testing::WithParamInterface<ShownCase> {};

TEST_P(PlayerColoursTest, ShowsEachBarInTheColourOfItsMatrix) {
    const ShownCase& c = GetParam();
    const std::string source = c.source.make();
    addClip(QString::fromStdString(source));
    ASSERT_TRUE(lengthBecomes(2000));
    Korvel::Player::VideoPlaybackOpenglWindow* shownIn = Korvel::Test::FindVideoWindow();
    ASSERT_NE(shownIn, nullptr);

    const ExportTests::YuvPicture original = ExportTests::yuvOfFile(source, 0);
    ASSERT_GT(original.width, 0);
    const std::vector<Bar> bars = ColourBars::barsOf(original);
    ASSERT_GE(bars.size(), 7u);
    std::vector<BarSeen> seen;
    const int row = original.height / 4;
    for (const Bar& bar : bars) {
        const int middle = (bar.left + bar.right) / 2;
        seen.push_back({{middle, row},
                        ColourBars::rgbOf(ColourBars::meanOf(original, middle - 4, row - 4, middle + 4, row + 4),
                                          c.source.hd)});
    }
    // The picture fits the player's picture of the project's frame between
    // bars, as they have one shape.
    const auto drawnAt = [&](const QPoint& at) {
        const QRect picture = shownIn->imageRect();
        const double scale = std::min(static_cast<double>(picture.width()) / original.width,
                                      static_cast<double>(picture.height()) / original.height);
        return QPoint(
            static_cast<int>(picture.left() + (picture.width() - original.width * scale) / 2 + at.x() * scale),
            static_cast<int>(picture.top() + (picture.height() - original.height * scale) / 2 + at.y() * scale));
    };
    // Drawn again until every bar shows as it should, or the wait ends.
    QImage drawn;
    TestSupport::waitUntil(
        [&] {
            drawn = shownIn->grabImage();
            return !drawn.isNull() && std::all_of(seen.begin(), seen.end(), [&](const BarSeen& bar) {
                return near(drawn.pixel(drawnAt(bar.at)), bar.expected);
            });
        },
        std::chrono::seconds(20));
    ASSERT_FALSE(drawn.isNull());
    for (const BarSeen& bar : seen) {
        const QRgb shown = drawn.pixel(drawnAt(bar.at));
        EXPECT_TRUE(near(shown, bar.expected))
            << "the bar at " << bar.at.x() << " shows RGB " << qRed(shown) << "," << qGreen(shown) << ","
            << qBlue(shown) << " for " << bar.expected.red() << "," << bar.expected.green() << ","
            << bar.expected.blue();
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, PlayerColoursTest,
                         testing::Values(ShownCase{"hd_tagged_709", ColourBars::hdTagged()},
                                         ShownCase{"720p_tagged_709", ColourBars::hd720Tagged()},
                                         ShownCase{"720p_untagged", ColourBars::hd720Untagged()},
                                         ShownCase{"sd_untagged", ColourBars::sdUntagged()},
                                         ShownCase{"prores_10_bit_untagged", ColourBars::proresUntagged()}),
                         [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
