// The player leaves the main window and comes back as a user and the
// borrowing dialogs move it: detached into a window of its own by the
// control panel's button, lent to a dialog through its helper, also while
// detached; the same widgets travel and the playback goes on.
#include "MainWindowFixture.h"

#include <view/Canvas/PlayerEditWidget.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Device/EmbeddedPlayerHelper.h>
#include <interface/Device/Messages.h>
#include <interface/Device/Output.h>
#include <interface/Playback/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <EventLoop.h>
#include <VideoWindowCounter.h>

#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <functional>

namespace MainWindowTests {
namespace {

using VideoOutput = Device::Output<Media::Video>;

// The notifications the workers publish on the player's output, and a
// sender of requests as no widget of the program sends them.
class PlayerMessages : public PubSub::Subscriber<Device::FreestandingPlayerNotification,
                                                 Device::EmbeddedPlayerNotification>,
                       public PubSub::Publisher<Device::FreestandingPlayerRequest> {
public:
    explicit PlayerMessages(const VideoOutput* output) : PubSub::Agent("PlayerMessages"), output(output) {
        subscribe(output);
    }
    ~PlayerMessages() override { unsubscribe(output); }
    void notify(const Device::FreestandingPlayerNotification& message) override {
        freestanding.push_back(message.freestanding);
    }
    void notify(const Device::EmbeddedPlayerNotification& message) override { lent.push_back(message.widget); }
    // The event loop's turns, with the deletions they run.
    static void settle() {
        TestSupport::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void detach() { PubSub::publish(Device::FreestandingPlayerRequest(output, true)); }

    const VideoOutput* output;
    std::vector<bool> freestanding;
    std::vector<QWidget*> lent;
};

class PlayerPlacementTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        view = child<PlayerView>("playerView");
        panel = child<PlayerControlPanel>("playerControlPanel");
        editWidget = child<PlayerEditWidget>("playerEditWidget");
        frame = child<QWidget>("playerFrame");
        messages = std::make_unique<PlayerMessages>(view->videoDevice());
    }
    void TearDown() override {
        messages.reset();
        MainWindowFixture::TearDown();
    }

    QToolButton* button(const char* name) const { return panel->findChild<QToolButton*>(QString::fromLatin1(name)); }
    QWidget* freeWindow() const { return child<QWidget>("freeStandingPlayer"); }
    bool fullScreenAction() const { return child<QAction>("actionToggleFullScreen")->isEnabled(); }
    // Every part of the player is below `widget`.
    bool holdsPlayer(const QWidget* widget) const {
        return widget->isAncestorOf(view) && widget->isAncestorOf(panel) && widget->isAncestorOf(editWidget);
    }
    long long playhead() const {
        const Composition::Object* composition = timeline()->composition;
        return composition && composition->marker ? composition->marker->position : -1;
    }
    bool playing() const {
        const Playback::Object* playback = panel->playback();
        return playback && playback->state == Playback::Object::Playing;
    }
    // The playhead moves on from where it is now.
    bool playsOn() const {
        const long long from = playhead();
        return TestSupport::pumpUntil([&] { return playhead() > from; });
    }
    // The event loop's turns, with the deletions they run.
    static void settle() {
        TestSupport::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void detach() {
        QTest::mouseClick(button("freestandingButton"), Qt::LeftButton);
        settle();
    }
    // The counter the video window draws now, and the one the screen shows
    // where that window is: the second differs when the window system has
    // lost the window.
    static int drawn() { return Korvel::Test::CounterDrawn(Korvel::Test::FindVideoWindow()); }
    static int onScreen() {
        Korvel::Player::VideoPlaybackOpenglWindow* shownIn = Korvel::Test::FindVideoWindow();
        if (!shownIn)
            return -1;
        const QPoint origin = shownIn->mapToGlobal(QPoint(0, 0));
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, origin.x(), origin.y(), shownIn->width(), shownIn->height())
                                .toImage();
        return Korvel::Test::CounterInPicture(shot, shownIn->imageRect());
    }
    // Steps a frame on and waits until the screen shows the new picture.
    bool stepReachesTheScreen() {
        const int before = drawn();
        panel->nextFrame();
        return TestSupport::pumpUntil([&] {
            const int now = drawn();
            return now >= 0 && now != before && onScreen() == now;
        });
    }

    PlayerView* view = nullptr;
    PlayerControlPanel* panel = nullptr;
    PlayerEditWidget* editWidget = nullptr;
    QWidget* frame = nullptr;
    std::unique_ptr<PlayerMessages> messages;
};

TEST_F(PlayerPlacementTest, DetachingAndClosingTheWindowMoveTheSamePlayerWhilePlaying) {
    addClip(clip(60));
    ASSERT_TRUE(lengthBecomes(60000));
    panel->start();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return playing(); }));

    detach();
    QPointer<QWidget> free = freeWindow();
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(holdsPlayer(free)) << "the same widgets moved";
    EXPECT_TRUE(free->isVisible());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(free->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(free->windowTitle(), window->windowTitle());
    EXPECT_TRUE(button("freestandingButton")->isChecked());
    EXPECT_EQ(messages->freestanding, std::vector<bool>{true});
    EXPECT_TRUE(playing());
    EXPECT_TRUE(playsOn()) << "the playback goes on in the free window";
    EXPECT_FALSE(view->isFullscreenEnabled());
    EXPECT_FALSE(fullScreenAction()) << "no full screen while detached";

    // The project's name reaches the free window's title.
    ASSERT_TRUE(provider().save(projectFile(QStringLiteral("Renamed.rmpj"))));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return free->windowTitle().contains(QLatin1String("Renamed")); }));

    // A second detach request is ignored: no second, empty window.
    messages->detach();
    TestSupport::settle();
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("freeStandingPlayer")).size(), 1);
    EXPECT_TRUE(holdsPlayer(free));
    EXPECT_EQ(messages->freestanding, std::vector<bool>{true});

    // The window's close button puts the player back.
    free->close();
    settle();
    EXPECT_TRUE(free.isNull()) << "the free window deletes itself";
    EXPECT_TRUE(holdsPlayer(frame));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(button("freestandingButton")->isChecked());
    EXPECT_EQ(messages->freestanding, (std::vector<bool>{true, false}));
    EXPECT_TRUE(view->isFullscreenEnabled());
    EXPECT_TRUE(fullScreenAction());
    EXPECT_TRUE(playing());
    EXPECT_TRUE(playsOn());

    // The button detaches and puts back again.
    detach();
    ASSERT_NE(freeWindow(), nullptr);
    detach();
    EXPECT_EQ(freeWindow(), nullptr);
    EXPECT_TRUE(holdsPlayer(frame));
    EXPECT_EQ(messages->freestanding, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PlayerPlacementTest, TheFreePlayerOpensWhereThePictureCanBeWatchedThenAtItsLastSize) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    const QSize screen = window->screen()->availableGeometry().size();

    detach();
    QPointer<QWidget> free = freeWindow();
    ASSERT_NE(free, nullptr);
    EXPECT_GE(free->width(), screen.width() / 3) << "of a screen " << screen.width() << " wide";
    EXPECT_GE(free->height(), screen.height() / 3) << "of a screen " << screen.height() << " high";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return Korvel::Test::FindVideoWindow() != nullptr; }));
    const QSize picture = Korvel::Test::FindVideoWindow()->size();
    EXPECT_GE(picture.width(), free->width() / 2) << "the picture fills the window";
    EXPECT_GE(picture.height(), free->height() / 3) << "the picture fills the window";

    // The size the user gives it is the one it opens at next time.
    const QSize given = free->size() + QSize(80, 40);
    free->resize(given);
    settle();
    free->close();
    settle();
    ASSERT_TRUE(free.isNull());
    detach();
    ASSERT_NE(freeWindow(), nullptr);
    EXPECT_EQ(freeWindow()->size(), given);
}

TEST_F(PlayerPlacementTest, DetachingLeavesFullScreenFirst) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    view->toggleFullScreen();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return view->videoDevice()->fullScreen; }));

    detach();
    ASSERT_NE(freeWindow(), nullptr);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return !view->videoDevice()->fullScreen; }));
    view->toggleFullScreen();
    TestSupport::settle();
    EXPECT_FALSE(view->videoDevice()->fullScreen) << "full screen stays forbidden while detached";

    freeWindow()->close();
    TestSupport::settle();
    view->toggleFullScreen();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return view->videoDevice()->fullScreen; }));
    view->toggleFullScreen();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return !view->videoDevice()->fullScreen; }));
}

TEST_F(PlayerPlacementTest, EscapeOrADoubleClickLeavesFullScreenAsPlayersDo) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    QAction* toggle = child<QAction>("actionToggleFullScreen");
    // The window that shows the picture in full screen.
    const auto fullScreenWindow = []() -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isFullScreen())
                return top;
        return nullptr;
    };
    const struct {
        const char* name;
        std::function<void(QWidget* shown)> leave;
    } ways[] = {
        {"Escape on the full-screen window",
         [](QWidget* shown) { QTest::keyClick(shown->windowHandle(), Qt::Key_Escape); }},
        {"Escape on the picture", [](QWidget*) { QTest::keyClick(Korvel::Test::FindVideoWindow(), Qt::Key_Escape); }},
        {"a double click on the picture",
         [](QWidget*) {
             QTest::mouseDClick(Korvel::Test::FindVideoWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
         }},
    };
    for (const auto& way : ways) {
        QSignalSpy edits(view, &PlayerView::mouseDoubleClicked);
        toggle->trigger();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return view->videoDevice()->fullScreen && fullScreenWindow(); }))
            << way.name;
        ASSERT_NE(Korvel::Test::FindVideoWindow(), nullptr) << way.name;
        way.leave(fullScreenWindow());
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return !view->videoDevice()->fullScreen; })) << way.name;
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return !fullScreenWindow(); })) << way.name;
        EXPECT_EQ(edits.count(), 0) << way.name << ": no overlay editing from full screen";
    }
    // Back in the window, Escape does not bring full screen and a double
    // click edits as before.
    QTest::keyClick(Korvel::Test::FindVideoWindow(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(view->videoDevice()->fullScreen);
    QSignalSpy edits(view, &PlayerView::mouseDoubleClicked);
    QTest::mouseDClick(Korvel::Test::FindVideoWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_EQ(edits.count(), 1);
}

TEST_F(PlayerPlacementTest, ThePictureReachesTheScreenWhereverThePlayerGoes) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    ASSERT_TRUE(stepReachesTheScreen()) << "in the main window";

    detach();
    ASSERT_NE(freeWindow(), nullptr);
    EXPECT_TRUE(stepReachesTheScreen()) << "detached";
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    EXPECT_TRUE(stepReachesTheScreen()) << "while another program is active";
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_TRUE(stepReachesTheScreen()) << "on top again";
    freeWindow()->close();
    settle();
    EXPECT_TRUE(stepReachesTheScreen()) << "put back";

    view->toggleFullScreen();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return view->videoDevice()->fullScreen; }));
    EXPECT_TRUE(stepReachesTheScreen()) << "full screen";
    detach();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !view->videoDevice()->fullScreen; }));
    EXPECT_TRUE(stepReachesTheScreen()) << "detached from full screen";
    freeWindow()->close();
    settle();
    EXPECT_TRUE(stepReachesTheScreen()) << "put back again";
}

TEST_F(PlayerPlacementTest, TheFreeWindowStaysOnTopOnlyWhileTheProgramIsActive) {
    detach();
    QWidget* free = freeWindow();
    ASSERT_NE(free, nullptr);
    free->setGeometry(100, 120, 400, 300);
    settle();
    const QRect placed = free->geometry();

    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    EXPECT_FALSE(free->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(free->isVisible());
    free->setGeometry(300, 300, 200, 150);

    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_TRUE(free->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(free->isVisible());
    // The X server confirms the move made while inactive and then the one
    // back, each as it comes to them.
    TestSupport::pumpUntil([&] { return free->geometry() == placed; });
    EXPECT_EQ(free->geometry(), placed) << "back where it was when the focus left";
}

TEST_F(PlayerPlacementTest, MenuShortcutsWorkInTheFreeWindow) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    QAction* nextFrame = child<QAction>("actionNextFrame");
    nextFrame->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    QSignalSpy triggered(nextFrame, &QAction::triggered);

    detach();
    QWidget* free = freeWindow();
    ASSERT_NE(free, nullptr);
    QApplication::setActiveWindow(free);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == free; }));
    QTest::keyClick(free, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    TestSupport::settle();
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(PlayerPlacementTest, ADialogBorrowsThePlayerAndGivesItBack) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    Device::EmbeddedPlayerHelper dialog(view->videoDevice());
    QPointer<QWidget> container = dialog.request(Device::EmbeddedPlayerRequest::WholePlayer);
    ASSERT_NE(container, nullptr);
    QWidget* const lent = container;
    EXPECT_EQ(container->objectName(), "embeddedPlayer");
    EXPECT_TRUE(holdsPlayer(container));
    // The pane keeps its place, a still of the player in it.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NE(frame->findChild<QLabel*>(QStringLiteral("playerStill")), nullptr);
    EXPECT_FALSE(view->isFullscreenEnabled());
    TestSupport::settle();
    EXPECT_FALSE(child<QAction>("actionToggleFullScreen")->isVisible() && fullScreenAction());

    // A second borrower gets nothing, and nothing is published.
    {
        Device::EmbeddedPlayerHelper latecomer(view->videoDevice());
        EXPECT_EQ(latecomer.request(Device::EmbeddedPlayerRequest::PlayerViewOnly), nullptr);
    }
    EXPECT_EQ(messages->lent, std::vector<QWidget*>{lent});
    EXPECT_TRUE(holdsPlayer(container));

    dialog.release();
    settle();
    EXPECT_TRUE(container.isNull());
    EXPECT_TRUE(holdsPlayer(frame));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("playerStill")), nullptr);
    EXPECT_TRUE(view->isFullscreenEnabled());
    EXPECT_TRUE(fullScreenAction());

    // A release of nothing changes nothing.
    dialog.release();
    TestSupport::settle();
    EXPECT_EQ(messages->lent, (std::vector<QWidget*>{lent, nullptr}));
    EXPECT_TRUE(holdsPlayer(frame));
}

TEST_F(PlayerPlacementTest, LendingTheViewAloneLeavesTheControlsInPlace) {
    Device::EmbeddedPlayerHelper dialog(view->videoDevice());
    QWidget* container = dialog.request(Device::EmbeddedPlayerRequest::PlayerViewOnly);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->isAncestorOf(view));
    EXPECT_FALSE(container->isAncestorOf(panel));
    EXPECT_FALSE(container->isAncestorOf(editWidget));
    EXPECT_TRUE(frame->isAncestorOf(panel));
    EXPECT_TRUE(frame->isAncestorOf(editWidget));
    dialog.release();
    TestSupport::settle();
    EXPECT_TRUE(holdsPlayer(frame));
    EXPECT_TRUE(child<QWidget>("playerViewFrame")->isAncestorOf(view));
}

TEST_F(PlayerPlacementTest, LendingWhileDetachedTakesThePlayerOutOfTheFreeWindowAndShowsItAgainMaximized) {
    detach();
    QPointer<QWidget> free = freeWindow();
    ASSERT_NE(free, nullptr);
    free->showMaximized();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return free->isMaximized(); }));

    Device::EmbeddedPlayerHelper dialog(view->videoDevice());
    QWidget* container = dialog.request(Device::EmbeddedPlayerRequest::WholePlayer);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(holdsPlayer(container));
    EXPECT_FALSE(free->isVisible());

    dialog.release();
    TestSupport::settle();
    ASSERT_FALSE(free.isNull());
    EXPECT_TRUE(holdsPlayer(free));
    EXPECT_TRUE(free->isVisible());
    // The window system's answer to the hide may come in late.
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return free->isMaximized(); }));

    free->close();
    TestSupport::settle();
    EXPECT_TRUE(holdsPlayer(frame));
}

TEST_F(PlayerPlacementTest, APlayerLentFromAFreeWindowThatClosedMeanwhileComesBackToTheMainWindow) {
    detach();
    QPointer<QWidget> free = freeWindow();
    ASSERT_NE(free, nullptr);
    Device::EmbeddedPlayerHelper dialog(view->videoDevice());
    ASSERT_NE(dialog.request(Device::EmbeddedPlayerRequest::WholePlayer), nullptr);
    free->close();
    settle();
    EXPECT_TRUE(free.isNull());

    dialog.release();
    settle();
    EXPECT_TRUE(holdsPlayer(frame));
    EXPECT_TRUE(frame->isVisible());
}

}  // namespace
}  // namespace MainWindowTests
