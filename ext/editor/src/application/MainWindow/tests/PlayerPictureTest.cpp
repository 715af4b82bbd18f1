// What the player shows as the timeline changes under it: nothing once the
// timeline is emptied (deleted, undone back, or the first undo after
// opening a project), and while a title is selected and the playhead moves,
// the frame at the playhead and a timer's clock there.
#include "MainWindowFixture.h"

#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <titlelayer/TimerItem.h>

#include <EventLoop.h>
#include <MediaFixtures.h>
#include <VideoWindowCounter.h>

#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

namespace MainWindowTests {
namespace {

// Red for its first three seconds, blue for the five after.
QString redThenBlue() {
    return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "red_then_blue_320x180.mp4",
        {"-f", "lavfi", "-i", "color=c=red:s=320x180:r=30:d=8,drawbox=c=blue:t=fill:enable='gte(t\\,3)'", "-c:v",
         "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"}));
}

enum class Shown { Red, Blue, Other };

Shown colourOf(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 160 && g < 80 && b < 80)
        return Shown::Red;
    if (b > 160 && r < 80 && g < 80)
        return Shown::Blue;
    return Shown::Other;
}

const char* nameOf(Shown shown) {
    switch (shown) {
    case Shown::Red:
        return "red";
    case Shown::Blue:
        return "blue";
    default:
        return "neither red nor blue";
    }
}

class PlayerPictureTest : public MainWindowFixture {
protected:
    Korvel::Player::VideoPlaybackOpenglWindow* videoWindow() const { return Korvel::Test::FindVideoWindow(); }

    // What the screen shows a fifth into the picture from its top left
    // corner (clear of a title's text in the middle), over the video window
    // and the editing scene that covers it while an editor works.
    Shown onScreen() const {
        Korvel::Player::VideoPlaybackOpenglWindow* shownIn = videoWindow();
        if (!shownIn)
            return Shown::Other;
        const QRect picture = shownIn->imageRect();
        const QPoint at = shownIn->mapToGlobal(picture.topLeft() + QPoint(picture.width() / 5, picture.height() / 5));
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
        return shot.isNull() ? Shown::Other : colourOf(shot.pixel(0, 0));
    }
    // The video window's own picture, drawn again: the middle of its window.
    QRgb drawnMiddle() const {
        const QImage drawn = videoWindow()->grabImage();
        return drawn.isNull() ? 0 : drawn.pixel(drawn.rect().center());
    }
    bool showsRed() const {
        return TestSupport::pumpUntil([&] { return colourOf(drawnMiddle()) == Shown::Red; });
    }

    // The red and blue clip on the main track, shown.
    void addPicture() {
        addClip(redThenBlue());
        ASSERT_TRUE(lengthBecomes(8000));
        ASSERT_TRUE(showsRed()) << "the clip's first frame is shown";
    }

    // The red and blue clip with the stock title of `tag` over its first six
    // seconds, opened on the player's canvas as the user does: selected on
    // the timeline, then a double click on the picture within its time.
    void openTitle(const std::string& tag) {
        addPicture();
        if (HasFatalFailure())
            return;
        const Timeline::Clip* title =
            addStockOverlay([&tag](const Overlay::Preset& preset) { return preset.tag == tag; }, 0);
        ASSERT_NE(title, nullptr);
        clickClip(title);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(title) == 1; }));
        seek(1000);
        if (HasFatalFailure())
            return;
        QTest::mouseDClick(videoWindow(), Qt::LeftButton, Qt::NoModifier, videoWindow()->imageRect().center());
        QGraphicsScene* scene = child<PlayerView>("playerView")->sceneView()->scene();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !scene->items().isEmpty(); })) << "the title's items show";
    }

    void selectAllAndDelete() {
        QGraphicsView* view = child<TimelineWidget>("timeline")->timelineScene()->views().front();
        view->setFocus();
        QTest::keyClick(view->viewport(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.size() == timeline()->clips.size(); }));
        child<QAction>("actionDelete")->trigger();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 0; }));
    }
    void undo() {
        QAction* action = child<QAction>("actionUndo");
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        TestSupport::settle();
    }

    // The player's picture before any clip: what an empty timeline shows.
    QRgb emptyPicture() {
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return videoWindow() && !videoWindow()->grabImage().isNull(); }));
        return drawnMiddle();
    }
    bool showsAgain(QRgb empty) {
        return TestSupport::pumpUntil([&] { return drawnMiddle() == empty; });
    }
};

TEST_F(PlayerPictureTest, DeletingEveryClipClearsThePicture) {
    const QRgb empty = emptyPicture();
    addPicture();
    if (HasFatalFailure())
        return;
    selectAllAndDelete();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(showsAgain(empty)) << "the deleted clip's frame stays: " << nameOf(colourOf(drawnMiddle()));
}

TEST_F(PlayerPictureTest, UndoingBackToAnEmptyTimelineClearsThePicture) {
    const QRgb empty = emptyPicture();
    addPicture();
    if (HasFatalFailure())
        return;
    undo();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 0; }));
    EXPECT_TRUE(showsAgain(empty)) << "the undone clip's frame stays: " << nameOf(colourOf(drawnMiddle()));
}

TEST_F(PlayerPictureTest, TheFirstUndoAfterOpeningAProjectThatEmptiesItClearsThePicture) {
    const QRgb empty = emptyPicture();
    const QString path = projectFile(QStringLiteral("one clip.rmpj"));
    addClip(redThenBlue());
    ASSERT_TRUE(lengthBecomes(8000));
    ASSERT_TRUE(provider().save(path));
    ASSERT_TRUE(window->newProject());
    ASSERT_EQ(clipCount(), 0);
    window->openProject(path);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 1; }));
    ASSERT_TRUE(showsRed()) << "the opened project's clip is shown";
    undo();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 0; }));
    EXPECT_TRUE(showsAgain(empty)) << "the frame of the clip undone stays: " << nameOf(colourOf(drawnMiddle()));
}

TEST_F(PlayerPictureTest, ThePictureFollowsThePlayheadWhileATitleIsSelected) {
    openTitle("TextWithLine");
    if (HasFatalFailure())
        return;
    // Inside the title, past its end and back into it.
    for (const auto& [at, expected] : {std::pair{1000LL, Shown::Red}, {4400LL, Shown::Blue},
                                       {5400LL, Shown::Blue}, {2000LL, Shown::Red}}) {
        seek(at);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return onScreen() == expected; }))
            << "at " << at << " ms the player shows " << nameOf(onScreen()) << ", not " << nameOf(expected);
    }
}

// The selected timer shows the clock the played title shows there: the
// stock timer counts down from the ten seconds its text shows.
TEST_F(PlayerPictureTest, ASelectedTimerShowsItsClockAtThePlayhead) {
    openTitle("Timer");
    if (HasFatalFailure())
        return;
    QGraphicsScene* scene = child<PlayerView>("playerView")->sceneView()->scene();
    const auto shown = [scene]() -> QString {
        for (QGraphicsItem* item : scene->items())
            if (auto* clock = dynamic_cast<TimerItem*>(item); clock && clock->isVisible())
                return clock->document()->toPlainText();
        return {};
    };
    for (const auto& [at, text] : {std::pair{966LL, "00:09"}, {4500LL, "00:05"}, {0LL, "00:10"}}) {
        seek(at);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return shown() == QLatin1String(text); }))
            << "at " << at << " ms the timer reads \"" << shown().toStdString() << "\", not " << text;
    }
}

}  // namespace
}  // namespace MainWindowTests
