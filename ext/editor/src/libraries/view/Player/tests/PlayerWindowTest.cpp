// The player's window: full screen from the transport bar and from the
// window system, double clicks on the picture, and the detached player.
#include "PlayerFixture.h"

#include "../PlayerControlPanel.h"
#include "../PlayerSceneView.h"
#include "../PlayerView.h"

#include <appshell/Application.h>
#include <appshell/CustomizationManager.h>
#include <handlers/DragAndDropHandler.h>
#include <stagetools/SceneHelper.h>
#include <qtaids/ExclusiveClient.h>

#include <interface/Device/Messages.h>
#include <interface/Device/Output.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <EventLoop.h>

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolButton>

#include <vector>

namespace PlayerTest {
namespace {

using VideoOutput = Device::Output<Media::Video>;

class PlayerWindowTest : public PlayerFixture {
protected:
    QToolButton* button(const char* name) const { return panel->findChild<QToolButton*>(QLatin1String(name)); }
    // The top-level window other than the host that is shown.
    QWidget* otherWindow() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != host.get() && widget->isVisible() && widget->findChild<QWidget*>())
                return widget;
        return nullptr;
    }
};

TEST_F(PlayerWindowTest, FullScreenComesAndGoesAndCanBeForbidden) {
    showClip();
    QSignalSpy changes(view, &PlayerView::fullscreenChanged);
    QTest::mouseClick(button("fullScreenButton"), Qt::LeftButton);
    EXPECT_TRUE(view->videoDevice()->fullScreen);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes.takeFirst().at(0).toBool());
    QWidget* full = otherWindow();
    ASSERT_NE(full, nullptr) << "the picture went to a window of its own";
    EXPECT_TRUE(full->isFullScreen());
    // The picture goes on in full screen.
    QTest::mouseClick(button("nextFrameButton"), Qt::LeftButton);
    EXPECT_TRUE(showsFrame(1));

    panel->exitFullScreen();
    EXPECT_FALSE(view->videoDevice()->fullScreen);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.takeFirst().at(0).toBool());
    panel->exitFullScreen();
    EXPECT_EQ(changes.count(), 0) << "leaving twice changes nothing";

    // The window system closing the full-screen window leaves full screen.
    panel->toggleFullScreen();
    ASSERT_TRUE(view->videoDevice()->fullScreen);
    QPointer<QWidget> closing = otherWindow();
    ASSERT_NE(closing, nullptr);
    closing->close();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !view->videoDevice()->fullScreen; }, std::chrono::seconds(10)));
    changes.clear();

    // Forbidden, it is left at once and refused until allowed again.
    panel->toggleFullScreen();
    ASSERT_TRUE(view->videoDevice()->fullScreen);
    view->setFullscreenEnabled(false);
    EXPECT_FALSE(view->videoDevice()->fullScreen);
    EXPECT_FALSE(view->isFullscreenEnabled());
    panel->toggleFullScreen();
    view->toggleFullScreen();
    EXPECT_FALSE(view->videoDevice()->fullScreen);
    view->setFullscreenEnabled(true);
    view->toggleFullScreen();
    EXPECT_TRUE(view->videoDevice()->fullScreen);
    QMetaObject::invokeMethod(view, "toggleFullScreen");
    EXPECT_FALSE(view->videoDevice()->fullScreen);
    ASSERT_EQ(changes.count(), 4);
    EXPECT_TRUE(showsFrame(1)) << "the picture is back in the player";
}

TEST_F(PlayerWindowTest, ADoubleClickOnThePictureIsReported) {
    showClip();
    QSignalSpy clicks(view, &PlayerView::mouseDoubleClicked);
    Korvel::Player::VideoPlaybackOpenglWindow* picture = window();
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PlayerWindowTest, TheEditingSceneCoversThePausedPicture) {
    showClip();
    SceneHelper helper(new QGraphicsScene, nullptr);
    PlayerSceneView* scene = view->sceneView();
    scene->setSceneHelper(&helper);
    EXPECT_FALSE(scene->isVisible()) << "no items: the picture shows";

    QPixmap still(256, 144);
    still.fill(QColor(0, 0, 255));
    helper.setSceneBackground(still);
    QGraphicsRectItem item(0, 0, 64, 36);
    item.setBrush(QColor(255, 0, 0));
    item.setPen(Qt::NoPen);
    helper.addItem(&item);
    ASSERT_TRUE(scene->isVisible()) << "an editor's item puts the scene over the picture";
    TestSupport::settle();

    // The still fills the view as the picture would, the item on it.
    const double scale = std::min(scene->viewport()->width() / 256.0, scene->viewport()->height() / 144.0);
    EXPECT_NEAR(scene->transform().m11(), scale, 1e-9);
    const QImage shot = scene->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(scene->mapFromScene(QPointF(200, 100))), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(scene->mapFromScene(QPointF(32, 18))), QColor(255, 0, 0));

    panel->start();
    EXPECT_FALSE(scene->isVisible()) << "playing shows the picture";
    panel->stop();
    EXPECT_TRUE(scene->isVisible());

    helper.removeItem(&item);
    EXPECT_FALSE(scene->isVisible());

    // A client holding the scene without items (a colour picked from the
    // picture) shows it too.
    {
        ExclusiveClient picking(&helper);
        picking.use();
        EXPECT_TRUE(scene->isVisible()) << "the held scene covers the picture";
        panel->start();
        EXPECT_FALSE(scene->isVisible()) << "playing shows the picture";
        panel->stop();
        EXPECT_TRUE(scene->isVisible());
        picking.finalize();
        EXPECT_FALSE(scene->isVisible()) << "given back, the picture shows";
    }
    QTest::mouseClick(button("nextFrameButton"), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return shown() > 0; }, std::chrono::seconds(20)))
        << "the picture is back and follows the player";
    scene->setSceneHelper(nullptr);
}

TEST_F(PlayerWindowTest, DragsOverThePictureGoToTheDragAndDropHandler) {
    QTemporaryDir dir;
    Korvel::App::Application::instance().SetCustomizationManager(
        std::make_shared<Korvel::App::CustomizationManager>(dir.filePath(QStringLiteral("none.ini"))));
    QFile project(dir.filePath(QStringLiteral("a.rmpj")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(project.fileName())});
    const auto dragEnter = [&] {
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        QApplication::sendEvent(view, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(view->acceptDrops());
    EXPECT_FALSE(dragEnter()) << "no handler: nothing takes the drag";

    QObject window;
    DragAndDropHandler handler(&window);
    handler.registerSource(view, DragAndDropHandler::Projects | DragAndDropHandler::Overlays);
    view->setDragAndDropHandler(&handler);
    EXPECT_TRUE(view->acceptDrops());
    EXPECT_TRUE(dragEnter()) << "the handler takes a project file dragged over the picture";
    handler.setEnabled(false);
    EXPECT_FALSE(dragEnter());
    view->setDragAndDropHandler(nullptr);
    EXPECT_FALSE(view->acceptDrops());
}

// Stands for the main window's worker: moves the player into a window of
// its own and back, and answers.
class Detacher : public PubSub::Subscriber<Device::FreestandingPlayerRequest>,
                 public PubSub::Publisher<Device::FreestandingPlayerNotification> {
public:
    Detacher(const VideoOutput* output, QWidget* frame) : PubSub::Agent("Detacher"), output(output), frame(frame) {
        subscribe(output);
    }
    void notify(const Device::FreestandingPlayerRequest& request) override {
        requests.push_back(request.freestanding);
        if (request.freestanding) {
            free = std::make_unique<QWidget>();
            free->setLayout(frame->layout());
            free->resize(frame->size());
            free->show();
            frame->hide();
        } else if (free) {
            putBack();
        }
        PubSub::publish(Device::FreestandingPlayerNotification(output, request.freestanding));
    }
    void putBack() {
        frame->setLayout(free->layout());
        frame->show();
        free.reset();
    }

    const VideoOutput* output;
    QWidget* frame;
    std::unique_ptr<QWidget> free;
    std::vector<bool> requests;
};

TEST_F(PlayerWindowTest, TheDetachedPlayerGoesOnShowingFrames) {
    showClip();
    Detacher detacher(view->videoDevice(), host.get());
    QToolButton* detach = button("freestandingButton");
    const QString attachedTip = detach->toolTip();

    QTest::mouseClick(detach, Qt::LeftButton);
    EXPECT_EQ(detacher.requests, std::vector<bool>{true});
    ASSERT_NE(detacher.free, nullptr);
    EXPECT_TRUE(detach->isChecked());
    EXPECT_NE(detach->toolTip(), attachedTip);
    EXPECT_TRUE(detacher.free->isAncestorOf(view));
    QTest::mouseClick(button("nextFrameButton"), Qt::LeftButton);
    EXPECT_TRUE(showsFrame(1)) << "the same picture plays on in the window of its own";

    // The owner puts the player back by itself: the button follows, asking nothing.
    detacher.putBack();
    PubSub::publish(Device::FreestandingPlayerNotification(view->videoDevice(), false));
    EXPECT_FALSE(detach->isChecked());
    EXPECT_EQ(detach->toolTip(), attachedTip);
    EXPECT_EQ(detacher.requests, std::vector<bool>{true});
    QTest::mouseClick(button("nextFrameButton"), Qt::LeftButton);
    EXPECT_TRUE(showsFrame(2));

    QTest::mouseClick(detach, Qt::LeftButton);
    QTest::mouseClick(detach, Qt::LeftButton);
    EXPECT_EQ(detacher.requests, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(detach->isChecked());
    EXPECT_EQ(detacher.free, nullptr);
    EXPECT_TRUE(host->isAncestorOf(view));
}

}  // namespace
}  // namespace PlayerTest
