// A conceal frame on a turned clip, drawn as the user draws it: a 640 by 480
// clip whose stream turns it a quarter (480 by 640 as shown), the censor
// tool opened on it and its frame, the left half of the picture's width and
// half its height, dragged down a quarter of the picture. The editor's
// picture, the player's picture once the tool is done and the exported film
// pixelate that area of the picture as shown, and nothing else.
#include "ExportTestSupport.h"
#include "MainWindowFixture.h"
#include "WindowExport.h"

#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/Effect/SettingsFactory.h>
#include "VisibleFrame.h"
#include <stagetools/Items/FrameItem.h>

#include <interface/Effect/Helper.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>
#include <VideoWindowCounter.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

namespace MainWindowTests {
namespace {

// Squares of 8 pixels, black and white, that a pixelation turns grey, for
// 3 s; the file's display matrix turns the picture a quarter.
QString turnedClip() {
    const std::string upright = Korvel::Test::MakeWithFfmpeg(
        "checker_640x480.mp4", {"-f", "lavfi", "-i",
                                "nullsrc=s=640x480:r=30:d=3,geq=lum='255*mod(floor(X/8)+floor(Y/8)\\,2)':cb=128:cr=128",
                                "-c:v", "libx264", "-preset", "veryfast", "-crf", "12", "-pix_fmt", "yuv420p"});
    return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "checker_640x480_turned.mp4", {"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=90"}));
}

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

// Rows a quarter to three quarters down the left half, and no more.
bool concealsTheFramesArea(const std::optional<Pixelated>& p) {
    constexpr double slack = 0.03;
    return p && std::abs(p->top - 0.25) < slack && std::abs(p->bottom - 0.75) < slack &&
           std::abs(p->share - 0.5) < 2 * slack && !p->right;
}

class TurnedConcealTest : public ExportingWindowFixture {
protected:
    void SetUp() override {
        ExportingWindowFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The program's own effects render the mask.
        chain->catalogue.answers = false;
        settings = std::make_unique<Effect::SettingsFactory>(QString(), QString());
        order = std::make_unique<Effect::Helper>();
    }

    void TearDown() override {
        MainWindowFixture::TearDown();
        order.reset();
        settings.reset();
    }

    PlayerSceneView* view() const { return child<PlayerView>("playerView")->sceneView(); }

    FrameItem* frame() const { return VisibleFrame(*view()->scene()); }

    // The frame of the clip's conceal mask; null without one.
    std::optional<QTransform> storedFrame() const {
        for (const Effect::Object* effect : video->effects)
            if (const auto* mask = dynamic_cast<const Effect::MaskConceal*>(effect); mask && !mask->frames.empty())
                return mask->frames.front().transform.toQTransform();
        return std::nullopt;
    }

    const Timeline::Clip* video = nullptr;
    std::unique_ptr<Effect::SettingsFactory> settings;
    std::unique_ptr<Effect::Helper> order;
};

TEST_F(TurnedConcealTest, TheFrameDrawnOverThePictureAsShownConcealsThatAreaInTheEditorThePlayerAndTheExport) {
    addClip(turnedClip());
    ASSERT_TRUE(lengthBecomes(3000));
    for (const auto& [clip, timing] : timeline()->clips)
        if (clip->type == Timeline::Clip::Video)
            video = clip;
    ASSERT_NE(video, nullptr);
    ASSERT_LT(video->mediaTrack, static_cast<int>(video->file->videoTracks.size()));
    const Media::Video& track = *video->file->videoTracks.at(video->mediaTrack);
    ASSERT_EQ(QSize(track.width, track.height), QSize(480, 640)) << "the clip shows turned";

    clickClip(video);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(video) == 1; }));
    child<WorkspaceWidget>("workspaceWidget")->toolActions().value(Tool::HighlightConceal)->trigger();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return frame() && view()->isVisible(); })) << "the default frame shows";

    // The picture on the scene, and the frame over its top-left quarter.
    const QRectF scene = view()->scene()->sceneRect();
    ASSERT_LT(scene.width(), scene.height()) << "the scene is as tall as the picture shown";
    const QRectF quarter(scene.topLeft(), scene.size() / 2);
    ASSERT_EQ(frame()->sceneBoundingRect(), quarter);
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

    // The editor's picture behind the frame.
    std::optional<Pixelated> editor;
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        editor = pixelatedIn(view()->viewport()->grab().toImage(), view()->mapFromScene(scene).boundingRect());
        return concealsTheFramesArea(editor);
    })) << "the editor: " << (editor ? *editor : Pixelated());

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
        return concealsTheFramesArea(played);
    })) << "the player: " << (played ? *played : Pixelated());

    const std::string film = exportFilm(*window, sandbox.makeFolder(QStringLiteral("films")));
    ASSERT_FALSE(film.empty());
    const QImage exported = ExportTests::frameOfFile(film, 1.0);
    ASSERT_FALSE(exported.isNull());
    const std::optional<Pixelated> written = pixelatedIn(exported, exported.rect());
    EXPECT_TRUE(concealsTheFramesArea(written)) << "the export: " << (written ? *written : Pixelated());
}

}  // namespace
}  // namespace MainWindowTests
