// A title dropped on the player opens there with its edit items; undone it
// goes, and redone it shows again as it did before its undo: its items on
// the player's scene and its words in the player's picture.
#include "MainWindowFixture.h"
#include "PlainClip.h"

#include <view/Canvas/CanvasEditor.h>
#include <view/Canvas/PlayerEditWidget.h>
#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>

#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/String.h>
#include <overlays/StockPresets.h>
#include <titlelayer/TitleItem.h>
#include <util/MimeArchive.h>

#include <EventLoop.h>
#include <MediaFixtures.h>
#include <VideoWindowCounter.h>

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsScene>

#include <string>

namespace MainWindowTests {
namespace {

class RedoneTitleTest : public MainWindowFixture {
protected:
    PlayerView* playerView() const { return child<PlayerView>("playerView"); }

    // The clip open in the player's editor; null when none is.
    const Timeline::Clip* edited() const {
        CanvasEditor* editor = child<PlayerEditWidget>("playerEditWidget")->currentEditor();
        return editor ? editor->clip() : nullptr;
    }
    // The title's edit items that the player's scene shows.
    int editItems() const {
        int shown = 0;
        for (QGraphicsItem* item : playerView()->sceneView()->scene()->items())
            shown += dynamic_cast<TitleItem*>(item) && item->isVisible();
        return shown;
    }
    // The white pixels of the player's picture, the title's words over the
    // red clip: the editing scene while it covers the video, else the
    // video window's frame.
    int whitePixels() const {
        PlayerSceneView* scene = playerView()->sceneView();
        Korvel::Player::VideoPlaybackOpenglWindow* video = Korvel::Test::FindVideoWindow();
        const QImage shown = scene->isVisible() ? scene->viewport()->grab().toImage()
                                                : video ? video->grabImage() : QImage();
        int white = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                white += qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
            }
        return white;
    }

    // The stock title of the tag dropped on the player, as a catalogue
    // tile's drag drops it.
    void drop(const std::string& tag) {
        QMimeData data;
        for (const Overlay::Stock::Entry& entry : Overlay::Stock::presets())
            if (entry.preset.tag == tag)
                MimeUtils::serializeToMimedata(&data, *Overlay::Preset::mimeType, entry.preset);
        ASSERT_FALSE(data.formats().isEmpty()) << tag;
        const QPoint at = playerView()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(playerView(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(playerView(), &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(playerView(), &dropped);
    }
    void trigger(const char* action) {
        ASSERT_TRUE(child<QAction>(action)->isEnabled()) << action;
        child<QAction>(action)->trigger();
        TestSupport::settle();
    }
};

class RedoneStockTitleTest : public RedoneTitleTest, public testing::WithParamInterface<const char*> {};

TEST_P(RedoneStockTitleTest, ARedoneTitleShowsInThePlayerAsBeforeItsUndo) {
    addClip(plainClip("red", 8));
    ASSERT_TRUE(lengthBecomes(8000));
    seek(1000);
    const int plain = whitePixels();
    drop(GetParam());
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return edited() && editItems() > 0; })) << "the dropped title opens";
    int dropped = 0;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return (dropped = whitePixels()) > plain + 100; }))
        << "the title's words show: " << dropped << " white pixels, " << plain << " without them";

    // The picture just after the drop may still change; the title as it
    // stays is what a redo must show again.
    TestSupport::settle();
    dropped = whitePixels();
    ASSERT_GT(dropped, plain + 100) << "the title's words stay";
    trigger("actionUndo");
    ASSERT_EQ(clipCount(), 1);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !edited() && editItems() == 0; }));

    trigger("actionRedo");
    ASSERT_EQ(clipCount(), 2);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return edited() && editItems() > 0; }))
        << "the redone title is open in the player with its edit items";
    int redone = 0;
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return (redone = whitePixels()) > plain + (dropped - plain) * 9 / 10; }))
        << "the title's words show as before: " << redone << " white pixels, " << dropped << " before the undo";
}

INSTANTIATE_TEST_SUITE_P(StockTitles, RedoneStockTitleTest, testing::Values("SimpleText", "Timer"));

// Each redo shows what its step showed before its undo: of two titles
// dropped one after the other, the first closed before the second came,
// the first comes back closed and the second open.
TEST_F(RedoneTitleTest, EachRedoneTitleShowsAsItsUndoFoundIt) {
    addClip(plainClip("red", 8));
    ASSERT_TRUE(lengthBecomes(8000));
    seek(1000);
    drop("SimpleText");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return edited() != nullptr; }));
    child<PlayerEditWidget>("playerEditWidget")->currentEditor()->close();
    ASSERT_EQ(edited(), nullptr);
    seek(7000);
    drop("Timer");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return edited() != nullptr; }));
    ASSERT_EQ(clipCount(), 3);

    trigger("actionUndo");
    trigger("actionUndo");
    ASSERT_EQ(clipCount(), 1);
    ASSERT_EQ(edited(), nullptr);

    trigger("actionRedo");
    ASSERT_EQ(clipCount(), 2);
    EXPECT_EQ(edited(), nullptr) << "the first title was closed when its drop was undone";
    EXPECT_EQ(editItems(), 0);
    trigger("actionRedo");
    ASSERT_EQ(clipCount(), 3);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return edited() && edited()->overlay->tag == "Timer"; }))
        << "the second title was open when its drop was undone";
}

}  // namespace
}  // namespace MainWindowTests
