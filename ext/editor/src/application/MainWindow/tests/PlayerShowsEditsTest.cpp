// What the player shows follows each edit at once: a redone title, Timer,
// callout or sticker is drawn as before its undo wherever the playhead was;
// the picture-in-picture editor draws the title above its clip.
#include "MainWindowFixture.h"
#include "PlainClip.h"
#include "PlayerPicture.h"

#include <view/Canvas/PiPEditor.h>
#include <view/Canvas/PlayerEditWidget.h>
#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>
#include <view/Workspace/EditPanel.h>

#include <stagetools/Items/PixmapItem.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Effect/Helper.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Clip.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QToolButton>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace MainWindowTests {
namespace {

class PlayerShowsEditsTest : public MainWindowFixture {
protected:
    PlayerView* playerView() const { return child<PlayerView>("playerView"); }
    long long playhead() const {
        const Composition::Object* composition = timeline()->composition;
        return composition && composition->marker ? composition->marker->position : -1;
    }
    QImage shown() const { return PlayerPicture(*playerView()); }
    static int differing(const QImage& a, const QImage& b) { return DifferingPixels(a, b); }
    static int alike(const QImage& picture) { return AlikePixels(picture); }
    // Waits a few seconds at most until the player shows `picture`; the
    // pixels still unlike it go to `left`.
    bool shows(const QImage& picture, int* left) const {
        return TestSupport::waitUntil([&] { return (*left = differing(shown(), picture)) < alike(picture); },
                                      std::chrono::seconds(8));
    }
    // The picture once the player has drawn the frame at `ms`, unlike
    // `unlike` when that is given.
    QImage pictureAt(long long ms, const QImage& unlike = QImage()) {
        seek(ms);
        TestSupport::waitUntil(
            [&] {
                const QImage picture = shown();
                return !picture.isNull() && (unlike.isNull() || differing(picture, unlike) >= alike(unlike));
            },
            std::chrono::seconds(8));
        TestSupport::settle();
        return shown();
    }
    void trigger(const char* action) {
        ASSERT_TRUE(child<QAction>(action)->isEnabled()) << action;
        child<QAction>(action)->trigger();
        TestSupport::settle();
    }
};

class RedoneOverlayTest : public PlayerShowsEditsTest, public testing::WithParamInterface<const char*> {};

// The playhead lies inside the item, past its fade-in.
TEST_P(RedoneOverlayTest, IsDrawnAsBeforeItsUndoWhereverThePlayheadWas) {
    const char* tag = GetParam();
    const long long start = 2000;
    const long long inside = 2900;
    addClip(plainClip("red", 8));
    ASSERT_TRUE(lengthBecomes(8000));
    const QImage plain = pictureAt(inside);
    const Timeline::Clip* item =
        addStockOverlay([&](const Overlay::Preset& preset) { return preset.tag == tag; }, start);
    ASSERT_NE(item, nullptr) << tag;
    seek(start);
    const QImage drawn = pictureAt(inside, plain);
    ASSERT_GE(differing(drawn, plain), alike(plain)) << tag << ": the item shows";
    const int clips = clipCount();

    trigger("actionUndo");
    ASSERT_EQ(clipCount(), clips - 1);
    int left = 0;
    ASSERT_TRUE(shows(plain, &left)) << tag << ": the undone item goes, " << left << " pixels left";

    trigger("actionRedo");
    ASSERT_EQ(clipCount(), clips);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return playhead() == inside; }))
        << tag << ": the playhead stays where it was, not at " << playhead();
    EXPECT_TRUE(shows(drawn, &left)) << tag << " at " << playhead() << " ms: " << left
                                     << " pixels unlike the picture before the undo";
}

int distance(QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
}

// The pixels that a title changes from `bare` to `titled`, and how many of
// them `shown` draws as the title does.
struct TitlePixels {
    int changed = 0;
    int shown = 0;
};
TitlePixels titlePixels(const QImage& bare, const QImage& titled, const QImage& shown) {
    TitlePixels pixels;
    if (bare.size() != titled.size() || shown.size() != titled.size())
        return pixels;
    for (int y = 0; y < titled.height(); ++y)
        for (int x = 0; x < titled.width(); ++x) {
            const QRgb before = bare.pixel(x, y);
            const QRgb after = titled.pixel(x, y);
            if (distance(before, after) <= 60)
                continue;
            ++pixels.changed;
            const QRgb drawn = shown.pixel(x, y);
            pixels.shown += distance(drawn, after) < distance(drawn, before);
        }
    return pixels;
}

bool placed(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::PictureInPicture)
            return true;
    return false;
}

QTransform placementOf(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::PictureInPicture)
            return static_cast<const Effect::PictureInPicture*>(effect)->transform.toQTransform();
    return QTransform();
}

// The program's effect lists give a clip over another its placement.
class PictureInPictureEditorTest : public PlayerShowsEditsTest {
protected:
    void SetUp() override {
        PlayerShowsEditsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        effects = std::make_unique<Effect::Helper>();
    }
    void TearDown() override {
        PlayerShowsEditsTest::TearDown();
        effects.reset();
    }

    std::unique_ptr<Effect::Helper> effects;
};

TEST_F(PictureInPictureEditorTest, DrawsTheTitleAboveItsClipWhileTheHandlesDrag) {
    addClip(plainClip("red", 4));
    ASSERT_TRUE(lengthBecomes(4000));
    // Dropped on the overlay track at the start, as a file drop adds it.
    const Types::String path(plainClip("blue", 4));
    Timeline::FileAddRequest request(timeline());
    request.path = &path;
    request.track = TrackTypes::OverlayVideo;
    PubSub::publish(request);
    const Timeline::Clip* over = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const auto track = timeline()->trackTiming(TrackTypes::OverlayVideo);
        over = track.empty() ? nullptr : track.begin()->second;
        return over && placed(over);
    })) << "the clip lies over the other in its own place";
    ASSERT_TRUE(lengthBecomes(4000));
    const QImage bare = pictureAt(1000);

    auto* editor = static_cast<PiPEditor*>(child<PlayerEditWidget>("playerEditWidget")->pipEditor());
    PlayerSceneView* scene = playerView()->sceneView();
    // The clip opened with the pencil button; its editor's picture once the
    // frame around the clip is behind it.
    const auto edit = [&] {
        select(over);
        QTest::mouseClick(child<EditPanel>("editPanel")->findChild<QToolButton*>(QStringLiteral("editButton")),
                          Qt::LeftButton);
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return editor->clip() == over && scene->isVisible(); }))
            << "the clip opens in the picture-in-picture editor";
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] {
                const QImage now = shown();
                return !now.isNull() && distance(now.pixel(4, 4), bare.pixel(4, 4)) < 60;
            },
            std::chrono::seconds(8)));
        TestSupport::settle();
        return shown();
    };
    const QImage editedBare = edit();
    editor->close();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !scene->isVisible(); }));

    const Timeline::Clip* title =
        addStockOverlay([](const Overlay::Preset& preset) { return preset.tag == "SimpleText"; }, 0);
    ASSERT_NE(title, nullptr);
    seek(0);
    const QImage titled = pictureAt(1000, bare);
    const int words = titlePixels(bare, titled, titled).changed;
    ASSERT_GT(words, 100) << "the title shows over the clips";

    edit();
    // The editor frames the picture at a scale of its own, with handles and
    // a frame over it, so only some of the film's title pixels fall on the
    // words: a quarter of them is the title shown, none is it left out.
    int shownWords = 0;
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return (shownWords = titlePixels(editedBare, titled, shown()).shown) >= words / 4; },
        std::chrono::seconds(8)))
        << "the title's words show over the edited clip: " << shownWords << " of " << words << " pixels";

    // The bottom right handle still scales the picture.
    const QTransform before = placementOf(over);
    const QRectF picture = editor->pictureItem()->sceneBoundingRect();
    const QPoint corner = scene->mapFromScene(picture.bottomRight());
    drag(scene->viewport(), corner, corner + QPoint(-30, -20), 6);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return placementOf(over) != before; })) << "the handle drags";
}

INSTANTIATE_TEST_SUITE_P(Overlays, RedoneOverlayTest,
                         testing::Values("SimpleText", "Timer", "Arrow3", "Icecream", "Balloon"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace MainWindowTests
