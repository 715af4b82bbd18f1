// The thumbnails of video clips on the window's timeline: every clip item
// paints the picture its file gives it, after transitions come between
// all clips from the transitions page, after a trim, a zoom and after the
// project is saved and opened again.
#include "MainWindowFixture.h"

#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidget.h>
#include <view/Collection/ContextMenuController.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/Items/ResizeDecoration.h>
#include <view/Timeline/Items/TransitionItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/EditorCollection/Controller.h>
#include <logic/Transition/Registrator.h>

#include <interface/StaticPreview/ImageObject.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>

#include <appshell/StyleSheets.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

class ClipThumbnailsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        // The transitions page's owner comes before the window, as the program makes it.
        dropWindow();
        transitionCollection = std::make_unique<EditorCollection::Controller<Transition::Object>>();
        makeWindow();
        Korvel::App::ApplyStyleSheet();
        Transition::Registrator().registerTransitions();
    }

    void TearDown() override {
        if (window)
            dropWindow();
        transitionCollection.reset();
        qApp->setStyleSheet(QString());
        MainWindowFixture::TearDown();
    }

    TimelineScene& scene() const { return *child<TimelineWidget>("timeline")->timelineScene(); }
    QGraphicsView& view() const { return *scene().views().front(); }
    std::vector<const Timeline::Clip*> videoClips() const {
        std::vector<const Timeline::Clip*> clips;
        for (const auto& entry : timeline()->trackTiming(TrackTypes::MainVideo))
            clips.push_back(entry.second);
        return clips;
    }

    // "Add between all clips" from the context menu of the first tile of
    // the transitions page.
    void addTransitionsBetweenAllClips() {
        child<WorkspaceWidget>("workspaceWidget")->gotoTransitionsPage();
        auto* page = window->findChild<CollectionWidget*>(QStringLiteral("transitionCollection"));
        ASSERT_NE(page, nullptr);
        const QList<EditorCollection::CollectionItemBase*> tiles = placedItems(page);
        ASSERT_FALSE(tiles.isEmpty());
        QGraphicsView* grid = page->collectionView();
        grid->ensureVisible(tiles.first(), 0, 0);
        const QPoint at = grid->mapFromScene(tiles.first()->sceneBoundingRect().center());
        const QString command = EditorCollection::ContextMenuController::actionText(3);
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text() == command && action->isEnabled()) {
                    chosen = true;
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        ASSERT_TRUE(chosen) << "the page's menu offers " << command.toStdString();
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            for (const Timeline::Clip* clip : videoClips())
                if (!clip->transition)
                    return false;
            return true;
        }));
        TestSupport::settle();
    }

    void zoom(const char* button) {
        child<QAbstractButton>(button)->click();
        TestSupport::settle();
    }
    // Zooms in until an item is wide enough for its whole picture and more.
    void zoomNear() {
        for (int step = 0; step < 12 && shownWidth(videoClips().front()) < 240; ++step)
            zoom("zoomIn");
        ASSERT_GE(shownWidth(videoClips().front()), 240);
    }
    // The on-screen width of the clip's item.
    int shownWidth(const Timeline::Clip* clip) const {
        const TimelineScene::ClipItem* item = scene().clipItem(clip);
        return item ? view().mapFromScene(item->sceneBoundingRect()).boundingRect().width() : 0;
    }

    // Whether the clip's item, on a grab of the timeline, shows the
    // picture of the clip's preview where its picture goes: most of nine
    // probes there have the picture's colour, and they show several
    // colours, which the generated picture has and an item without its
    // thumbnail (its plain fill, or an empty picture) has not.
    bool paintsThumbnail(const Timeline::Clip* clip) {
        const auto* still = dynamic_cast<const StaticPreview::ImageObject*>(clip->preview);
        TimelineScene::ClipItem* item = scene().clipItem(clip);
        if (!still || !still->image || !item)
            return false;
        view().ensureVisible(item, 0, 0);
        // The room is in the view's pixels.
        const QRect shownRoom = item->imageContentRect().toAlignedRect();
        if (shownRoom.width() < 8 || shownRoom.height() < 8)
            return false;
        // The transition boxes stand over the pictures they lead into.
        std::vector<QGraphicsItem*> boxes;
        for (QGraphicsItem* shown : scene().items())
            if (dynamic_cast<TimelineScene::TransitionItem*>(shown) && shown->isVisible())
                boxes.push_back(shown);
        for (QGraphicsItem* box : boxes)
            box->hide();
        const QImage grab = view().viewport()->grab().toImage();
        for (QGraphicsItem* box : boxes)
            box->show();
        // A room narrower than the picture at its height shows its left part.
        const QImage picture = still->image->convertToFormat(QImage::Format_RGB32);
        const double scale = double(shownRoom.height()) / picture.height();
        const int sourceWidth = std::min(picture.width(), int(shownRoom.width() / scale));
        int matching = 0;
        std::set<QRgb> colours;
        for (double fx : {0.2, 0.5, 0.8})
            for (double fy : {0.25, 0.5, 0.75}) {
                const QColor onScreen(grab.pixel(shownRoom.x() + int(shownRoom.width() * fx),
                                                 shownRoom.y() + int(shownRoom.height() * fy)));
                colours.insert(onScreen.rgb() & 0xf0f0f0);
                const QColor inPicture(picture.pixel(int(sourceWidth * fx), int(picture.height() * fy)));
                matching += std::abs(onScreen.red() - inPicture.red()) < 40 &&
                            std::abs(onScreen.green() - inPicture.green()) < 40 &&
                            std::abs(onScreen.blue() - inPicture.blue()) < 40;
            }
        return matching >= 6 && colours.size() >= 3;
    }

    void expectThumbnails(const char* when) {
        const std::vector<const Timeline::Clip*> clips = videoClips();
        ASSERT_EQ(clips.size(), 2u) << when;
        for (const Timeline::Clip* clip : clips)
            EXPECT_TRUE(TestSupport::pumpUntil([&] { return paintsThumbnail(clip); }))
                << when << ": the clip at " << timeline()->clips.at(clip).timestamp << " has "
                << (clip->preview ? "a preview" : "no preview");
    }

    std::unique_ptr<EditorCollection::Controller<Transition::Object>> transitionCollection;
};

TEST_F(ClipThumbnailsTest, EveryVideoClipPaintsItsThumbnailThroughTransitionsTrimsZoomsAndALoad) {
    const QString video = QString::fromStdString(Korvel::Test::Fixture("h264_aac.mp4"));
    addClip(video);
    addClip(video);
    ASSERT_EQ(videoClips().size(), 2u);
    ASSERT_TRUE(lengthBecomes(4000));
    zoomNear();
    if (HasFatalFailure())
        return;
    expectThumbnails("two clips added");
    if (HasFailure())
        return;

    addTransitionsBetweenAllClips();
    if (HasFatalFailure())
        return;
    expectThumbnails("transitions between all clips");

    // The second clip's right handle, dragged to the left by a third of the clip.
    const Timeline::Clip* second = videoClips().back();
    clickClip(second);
    TimelineScene::ResizeDecoration* trim = scene().resizeDecoration();
    ASSERT_TRUE(trim && trim->clipItem() == scene().clipItem(second));
    const long long before = timeline()->clips.at(second).duration;
    // Through the window, which keeps the held button for the moves.
    QWindow* shown = window->windowHandle();
    const QPoint from = view().viewport()->mapTo(
        window.get(), view().mapFromScene(trim->rightHandle()->sceneBoundingRect().center()));
    const int by = shownWidth(second) / 3;
    QTest::mousePress(shown, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(shown, from - QPoint(by * step / 6, 0));
    QTest::mouseRelease(shown, Qt::LeftButton, Qt::NoModifier, from - QPoint(by, 0));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(second).duration < before; }));
    TestSupport::settle();
    expectThumbnails("a trim");

    for (const char* button : {"zoomIn", "zoomOut"}) {
        zoom(button);
        expectThumbnails(button);
    }

    const QString path = projectFile("thumbnails.rmpj");
    ASSERT_TRUE(provider().save(path));
    ASSERT_TRUE(window->newProject());
    ASSERT_EQ(clipCount(), 0);
    window->openProject(path);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return videoClips().size() == 2u; }));
    zoomNear();
    if (HasFatalFailure())
        return;
    expectThumbnails("the project opened again");
}

}  // namespace
}  // namespace MainWindowTests
