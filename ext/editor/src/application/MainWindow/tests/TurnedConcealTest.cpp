// A conceal frame on clips of every shape, drawn as the user draws it: the
// censor tool opened on the clip, its default frame over the top-left
// quarter of the picture as shown, then dragged down a quarter of the
// picture. The editor's picture shows each frame where it lies, and the
// player's picture once the tool is done and the exported film pixelate
// the dragged frame's area of the picture as shown, and nothing else.
#include "ClipShapes.h"
#include "ExportTestSupport.h"

#include <interface/Effect/MaskConceal.h>

#include <VideoWindowCounter.h>

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>

namespace MainWindowTests {
namespace {

// The part of the picture pixelated, as fractions of the picture's height:
// the rows of its left half where the squares are gone, and whether its
// right half has such rows.
struct Pixelated {
    double top = 1;
    double bottom = 0;
    double share = 0;
    bool right = false;
};

std::ostream& operator<<(std::ostream& out, const Pixelated& p) {
    return out << "rows " << p.top << " to " << p.bottom << " of the height (" << p.share << " of it) in the left half"
               << (p.right ? ", some in the right half" : "");
}

// The picture within `area` of the image: what is not black bars.
std::optional<QRect> pictureIn(const QImage& image, const QRect& area) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if (qGray(image.pixel(x, y)) > 60)
                found |= QRect(x, y, 2, 2);
    found &= area;
    if (found.width() < 40 || found.height() < 40)
        return std::nullopt;
    return found;
}

// The most a pixel changes on average to its neighbour on the right, along
// the row or a row next to it, over the columns from `from` to `to`
// (fractions of the picture's width): rows through the squares change at
// each square, and of three rows one at least runs through them, while
// the pixelation's far larger blocks change only at their edges.
double rowChange(const QImage& image, const QRect& picture, int y, double from, double to) {
    const int first = picture.left() + static_cast<int>(from * picture.width());
    const int last = picture.left() + static_cast<int>(to * picture.width());
    double most = 0;
    for (int row = std::max(y - 1, picture.top()); row <= std::min(y + 1, picture.bottom()); ++row) {
        double sum = 0;
        for (int x = first; x < last; ++x)
            sum += std::abs(qGray(image.pixel(x, row)) - qGray(image.pixel(x + 1, row)));
        most = std::max(most, sum / std::max(1, last - first));
    }
    return most;
}

// What the picture within `area` pixelates; nothing without a picture.
std::optional<Pixelated> pixelatedIn(const QImage& shown, const QRect& area) {
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    const std::optional<QRect> picture = pictureIn(image, area & image.rect());
    if (!picture)
        return std::nullopt;
    // Clear of the picture's edges and of the frame's outline in the middle.
    constexpr double flat = 6;
    Pixelated p;
    int rows = 0;
    for (int y = picture->top(); y <= picture->bottom(); ++y) {
        const double at = double(y - picture->top()) / picture->height();
        if (rowChange(image, *picture, y, 0.08, 0.42) < flat) {
            p.top = std::min(p.top, at);
            p.bottom = std::max(p.bottom, at);
            ++rows;
        }
        p.right = p.right || rowChange(image, *picture, y, 0.58, 0.92) < flat;
    }
    p.share = double(rows) / picture->height();
    return p;
}

// Rows from `top` to `bottom` (fractions of the height) of the left half,
// and no more.
bool concealsRows(const std::optional<Pixelated>& p, double top, double bottom) {
    constexpr double slack = 0.03;
    return p && std::abs(p->top - top) < slack && std::abs(p->bottom - bottom) < slack &&
           std::abs(p->share - (bottom - top)) < 2 * slack && !p->right;
}

class TurnedConcealTest : public ClipShapeTest {
protected:
    // The frame of the clip's conceal mask; null without one.
    std::optional<QTransform> storedFrame() const {
        for (const Effect::Object* effect : video->effects)
            if (const auto* mask = dynamic_cast<const Effect::MaskConceal*>(effect); mask && !mask->frames.empty())
                return mask->frames.front().transform.toQTransform();
        return std::nullopt;
    }

    const Timeline::Clip* video = nullptr;
};

TEST_P(TurnedConcealTest, TheFrameDrawnOverThePictureAsShownConcealsThatAreaInTheEditorThePlayerAndTheExport) {
    video = addShapedClip();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(openTool(Tool::HighlightConceal)) << "the default frame shows";

    // The picture on the scene, and the frame over its top-left quarter.
    const QRectF scene = view()->scene()->sceneRect();
    const QSize shown = GetParam().shown();
    ASSERT_NEAR(scene.width() / scene.height(), double(shown.width()) / shown.height(), 0.01)
        << "the scene is shaped as the picture shown";
    const QRectF quarter(scene.topLeft(), scene.size() / 2);
    ASSERT_EQ(frame()->sceneBoundingRect(), quarter);
    const auto editorShows = [&](double top, double bottom) {
        std::optional<Pixelated> editor;
        const bool shows = TestSupport::pumpUntil([&] {
            editor = pixelatedIn(view()->viewport()->grab().toImage(), view()->mapFromScene(scene).boundingRect());
            return concealsRows(editor, top, bottom);
        });
        return shows ? testing::AssertionSuccess()
                     : testing::AssertionFailure() << "the editor: " << (editor ? *editor : Pixelated());
    };
    EXPECT_TRUE(editorShows(0, 0.5)) << "the default frame";

    const QPointF from = quarter.center();
    drag(view()->viewport(), view()->mapFromScene(from), view()->mapFromScene(from + QPointF(0, scene.height() / 4)));
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const std::optional<QTransform> stored = storedFrame();
        return stored && std::abs(stored->dy() - 0.25) < 0.01;
    })) << "the clip's mask takes the frame where it was dragged";
    const QTransform stored = *storedFrame();
    EXPECT_NEAR(stored.m11(), 0.5, 1e-6);
    EXPECT_NEAR(stored.m22(), 0.5, 1e-6);
    EXPECT_NEAR(stored.dx(), 0.0, 1e-6);
    EXPECT_TRUE(editorShows(0.25, 0.75)) << "the dragged frame";

    // The player's picture once the tool is done.
    QPushButton* apply = nullptr;
    for (QPushButton* button : child<WorkspaceWidget>("workspaceWidget")->findChildren<QPushButton*>(QStringLiteral("applyButton")))
        if (button->isVisible())
            apply = button;
    ASSERT_NE(apply, nullptr) << "the censor tool's Apply";
    QTest::mouseClick(apply, Qt::LeftButton);
    seek(1000);
    Korvel::Player::VideoPlaybackOpenglWindow* player = nullptr;
    std::optional<Pixelated> played;
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        player = Korvel::Test::FindVideoWindow();
        if (!player)
            return false;
        played = pixelatedIn(player->grabImage(), player->imageRect());
        return concealsRows(played, 0.25, 0.75);
    })) << "the player: " << (played ? *played : Pixelated());

    const std::string film = exportFilm(*window, sandbox.makeFolder(QStringLiteral("films")));
    ASSERT_FALSE(film.empty());
    const QImage exported = ExportTests::frameOfFile(film, 1.0);
    ASSERT_FALSE(exported.isNull());
    const std::optional<Pixelated> written = pixelatedIn(exported, exported.rect());
    EXPECT_TRUE(concealsRows(written, 0.25, 0.75)) << "the export: " << (written ? *written : Pixelated());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TurnedConcealTest, testing::ValuesIn(clipShapes),
                         [](const testing::TestParamInfo<ClipShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
