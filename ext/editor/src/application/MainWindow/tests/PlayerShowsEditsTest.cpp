// What the player shows follows each edit at once: a redone title, Timer,
// callout or sticker is drawn as before its undo wherever the playhead was.
#include "MainWindowFixture.h"
#include "PlainClip.h"
#include "PlayerPicture.h"

#include <view/Player/PlayerView.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <QtWidgets/QAction>

#include <chrono>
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

INSTANTIATE_TEST_SUITE_P(Overlays, RedoneOverlayTest,
                         testing::Values("SimpleText", "Timer", "Arrow3", "Icecream", "Balloon"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace MainWindowTests
