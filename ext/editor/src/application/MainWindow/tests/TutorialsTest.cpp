// The first-use tutorials over the main window: the start-up tutorial of a
// first run points at the window's own controls, the menus rest while one
// shows, and a self-test sees none.
#include "MainWindowFixture.h"

#include <view/Tutorial/TutorialClipsAvailable.h>
#include <view/Tutorial/TutorialEditorStart.h>
#include <view/Tutorial/TutorialTransitionsPage.h>
#include <view/Tutorial/TutorialWidget.h>
#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionSceneBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <imports/Registrator.h>
#include <logic/EditorCollection/Controller.h>
#include <logic/Transition/Registrator.h>

#include <interface/Import/Object.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>

#include <interface/AppEvents/Sender.h>
#include <appshell/StyleSheets.h>
#include <settings/Settings.h>

#include <EventLoop.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace MainWindowTests {
namespace {

class TutorialsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        Settings::setAchievedTutorials({});
    }
};

TEST_F(TutorialsTest, TheStartUpTutorialsPointAtTheWindowsControls) {
    AppEvents::publish(AppEvents::EditorStarted);
    auto* start = window->findChild<TutorialEditorStart*>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(start->geometry(), window->rect());
    for (const char* id : {"addMediaButton", "recordVideoButton", "timelineView"})
        EXPECT_FALSE(start->rectByID(QString::fromLatin1(id)).isEmpty()) << id;
    // The close button hangs below the right end of the menu bar.
    const QRect bar = start->mapRectToParent(window->menuBar());
    EXPECT_EQ(start->findChild<QToolButton*>(QStringLiteral("closeButton"))->geometry().right(), bar.right() - 1);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return !window->menuBar()->isEnabled(); })) << "the menus rest meanwhile";
    QTest::keyClick(start, Qt::Key_Escape);
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return window->menuBar()->isEnabled(); }));

    AppEvents::publish(AppEvents::ClipsAdded);
    auto* clips = window->findChild<TutorialClipsAvailable*>();
    ASSERT_NE(clips, nullptr);
    for (const char* id : {"navigationPanel", "editPanel", "exportButton"})
        EXPECT_FALSE(clips->rectByID(QString::fromLatin1(id)).isEmpty()) << id;
    EXPECT_EQ(clips->findTutorialWidget(QStringLiteral("editPanel"))->parentWidget()->objectName(), "editPanel");
    EXPECT_EQ(clips->findTutorialWidget(QStringLiteral("exportButton")), child<QPushButton>("exportButton"));
    clips->close();
    EXPECT_EQ(Settings::achievedTutorials(), (QStringList{"EditorStarted", "ClipsAvailable"}));
}

// The start-up tutorials as a user meets them: over the window with the
// program's look and the import collection showing its buttons.
class StartUpCalloutsTest : public TutorialsTest {
protected:
    void SetUp() override {
        Korvel::App::ApplyStyleSheet();
        TutorialsTest::SetUp();
        if (IsSkipped())
            return;
        // As the program starts: the collection's owner, the window, the catalogue.
        dropWindow();
        imports = std::make_unique<EditorCollection::Controller<Import::Object>>();
        makeWindow();
        Import::Registrator().registerImports();
        TestSupport::settle();
    }
    void TearDown() override {
        if (window)
            dropWindow();
        imports.reset();
        qApp->setStyleSheet(QString());
        TutorialsTest::TearDown();
    }

    // The visible overlay once the event has made its tutorial due.
    TutorialWidget* show(AppEvents::Event event) {
        Settings::setAchievedTutorials({});
        AppEvents::publish(event);
        TestSupport::settle();
        for (TutorialWidget* page : window->findChildren<TutorialWidget*>())
            if (page->isVisible())
                return page;
        return nullptr;
    }

    std::unique_ptr<EditorCollection::Controller<Import::Object>> imports;
};

struct CalloutRow {
    const char* name;
    AppEvents::Event event;
    // The highlighted controls that callouts stand beside, and those that
    // hold one in their middle.
    QStringList beside;
    QStringList holding;
};

// The three callouts of each start-up tutorial stand apart at the window's
// size as made, at its smallest and at a large one: inside the window, none
// meets another or the close button, none covers a control it stands
// beside nor an import button, and one over a control lies wholly on it.
TEST_F(StartUpCalloutsTest, TheCalloutsStandApartFromEachOtherAndTheControlsAtEachSize) {
    const CalloutRow rows[] = {
        {"start", AppEvents::EditorStarted, {"addMediaButton", "recordVideoButton"}, {"timelineView"}},
        {"clips", AppEvents::ClipsAdded, {"navigationPanel", "editPanel", "exportButton"}, {}},
    };
    const std::pair<const char*, QSize> sizes[] = {
        {"as made", window->size()}, {"smallest", window->minimumSizeHint()}, {"large", QSize(1680, 1050)}};
    const QList<QAbstractButton*> importButtons = child<QWidget>("addMediaWidget")->findChildren<QAbstractButton*>();
    ASSERT_EQ(importButtons.size(), 4);
    for (const auto& [sizeName, size] : sizes) {
        window->resize(size);
        TestSupport::settle();
        for (const CalloutRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " at the size " + sizeName);
            for (const QAbstractButton* button : importButtons)
                ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
            TutorialWidget* page = show(row.event);
            ASSERT_NE(page, nullptr);
            QList<std::pair<QString, QRect>> controls;
            for (const QString& id : row.beside)
                controls.append({id, page->rectByID(id).adjusted(0, 0, 1, 1)});
            for (const QAbstractButton* button : importButtons)
                controls.append({button->objectName(), QRect(button->mapTo(window.get(), QPoint()), button->size())});
            const QRect close = page->findChild<QToolButton*>(QStringLiteral("closeButton"))->geometry();
            const QList<QLabel*> callouts = page->findChildren<QLabel*>();
            ASSERT_EQ(callouts.size(), 3);
            int held = 0;
            for (int i = 0; i < callouts.size(); ++i) {
                const QRect note = callouts[i]->geometry();
                const std::string name = callouts[i]->objectName().toStdString();
                EXPECT_TRUE(page->rect().contains(note)) << name;
                EXPECT_FALSE(note.intersects(close)) << name << " covers the close button";
                for (int j = i + 1; j < callouts.size(); ++j)
                    EXPECT_FALSE(note.intersects(callouts[j]->geometry()))
                        << name << " and " << callouts[j]->objectName().toStdString();
                for (const auto& [id, control] : controls)
                    EXPECT_FALSE(note.intersects(control)) << name << " covers " << id.toStdString();
                for (const QString& id : row.holding) {
                    const QRect control = page->rectByID(id);
                    EXPECT_TRUE(!note.intersects(control) || control.contains(note))
                        << name << " covers the edge of " << id.toStdString();
                    held += control.contains(note);
                }
            }
            EXPECT_EQ(held, row.holding.size());
            page->close();
        }
    }
}

TEST_F(TutorialsTest, TheCollectionPagePointsAtTheFirstItemTheViewShowsWhereverItIsScrolled) {
    // As the program starts: the collection owner, the window, the catalogue.
    dropWindow();
    EditorCollection::Controller<Transition::Object> transitions;
    makeWindow();
    Transition::Registrator().registerTransitions();
    auto* workspace = child<WorkspaceWidget>("workspaceWidget");
    workspace->gotoTransitionsPage();
    auto* collection = workspace->findChild<CollectionWidget*>(QStringLiteral("transitionCollection"));
    ASSERT_NE(collection, nullptr);
    ASSERT_FALSE(placedItems(collection, 3).isEmpty());

    AppEvents::publish(AppEvents::TransitionsPageOpened);
    auto* page = window->findChild<TutorialTransitionsPage*>();
    ASSERT_NE(page, nullptr);
    QGraphicsView* view = collection->collectionView();
    const auto expected = [&] {
        const EditorCollection::CollectionItemBase* first = collection->scene()->currentItems().first();
        const QPoint inView = view->mapFromScene(first->mapToScene(QPointF(0, 0)));
        return QRect(view->viewport()->mapTo(window.get(), inView), first->previewSize());
    };
    const QRect before = page->rectByID(QStringLiteral("collectionFirstItem"));
    EXPECT_EQ(before, expected());
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("dropArrow"))->pos(), before.bottomRight());
    const QRect shown(view->viewport()->mapTo(window.get(), QPoint(0, 0)), view->viewport()->size());
    EXPECT_TRUE(shown.contains(before.topLeft())) << "inside the view";
    QScrollBar* scroll = view->verticalScrollBar();
    if (scroll->maximum() > 0) {
        scroll->setValue(scroll->maximum());
        const QRect after = page->rectByID(QStringLiteral("collectionFirstItem"));
        EXPECT_EQ(after, expected());
        EXPECT_LT(after.top(), before.top()) << "follows the scroll";
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("dropArrow"))->pos(), after.bottomRight());
    }
    page->close();
    dropWindow();
}

// The colour `shade` laid over `under`, as the overlay's fill blends it.
QRgb blend(QRgb under, const QColor& shade) {
    const double a = shade.alphaF();
    const auto mix = [a](int top, int bottom) { return qRound(top * a + bottom * (1 - a)); };
    return qRgb(mix(shade.red(), qRed(under)), mix(shade.green(), qGreen(under)), mix(shade.blue(), qBlue(under)));
}

bool near(QRgb one, QRgb other) {
    return std::abs(qRed(one) - qRed(other)) <= 3 && std::abs(qGreen(one) - qGreen(other)) <= 3 &&
           std::abs(qBlue(one) - qBlue(other)) <= 3;
}

// With the program's style sheet the shade is translucent: the window shows
// through it, dimmed, and the holes show it as it is, outlined.
TEST_F(TutorialsTest, TheShadeDimsTheWindowAndOutlinesTheHoles) {
    Korvel::App::ApplyStyleSheet();
    // The window takes the sizes of its new sheet first.
    TestSupport::settle();
    const QImage bare = window->grab().toImage();
    AppEvents::publish(AppEvents::EditorStarted);
    auto* start = window->findChild<TutorialEditorStart*>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->isVisible());
    const QColor shade = start->shadowColor();
    ASSERT_TRUE(shade.isValid());
    EXPECT_GT(shade.alpha(), 0);
    EXPECT_LT(shade.alpha(), 255) << "an opaque shade hides the window";
    ASSERT_TRUE(start->highlightColor().isValid());
    const QImage shaded = window->grab().toImage();
    ASSERT_EQ(shaded.size(), bare.size());

    QList<QRect> holes;
    for (const char* id : {"addMediaButton", "recordVideoButton", "timelineView"})
        holes << start->rectByID(QString::fromLatin1(id)).adjusted(-1, -1, 1, 1);
    QList<QRect> notes;
    for (const QWidget* note : start->findChildren<QWidget*>())
        notes << note->geometry();
    const auto covered = [](const QList<QRect>& rects, const QPoint& point) {
        return std::any_of(rects.begin(), rects.end(), [&](const QRect& rect) { return rect.contains(point); });
    };
    int checked = 0, blended = 0, lit = 0;
    for (int y = 0; y < bare.height(); y += 13)
        for (int x = 0; x < bare.width(); x += 13) {
            const QPoint point(x, y);
            if (covered(holes, point) || covered(notes, point))
                continue;
            ++checked;
            blended += near(shaded.pixel(point), blend(bare.pixel(point), shade));
            lit += qGray(shaded.pixel(point)) > 24;
        }
    ASSERT_GT(checked, 200);
    EXPECT_GE(blended, checked * 95 / 100) << "the shade is a blend over the window";
    EXPECT_GT(lit, checked / 4) << "the window shows through the shade, not black";

    for (const char* id : {"addMediaButton", "recordVideoButton", "timelineView"}) {
        const QRect hole = start->rectByID(QString::fromLatin1(id));
        const QPoint inside = hole.center();
        EXPECT_TRUE(near(shaded.pixel(inside), bare.pixel(inside)) || covered(notes, inside)) << id << " is not lit";
        const QPoint edge(hole.center().x(), hole.top());
        EXPECT_TRUE(near(shaded.pixel(edge), start->highlightColor().rgb())) << id << " is not outlined";
    }
    start->close();
    qApp->setStyleSheet(QString());
}

// The player's picture is a window of its own, above any widget of the
// main window: while a start-up tutorial shows, the screen shows what the
// window draws, the close button whole and the player shaded, and the
// picture comes back once the tutorial closes.
TEST_F(TutorialsTest, TheScreenShowsTheCloseButtonAndTheShadeOverThePlayersPicture) {
    Korvel::App::ApplyStyleSheet();
    // The clip's frame in its middle shows four white bars of eight.
    Settings::setAchievedTutorials({QStringLiteral("ClipsAvailable")});
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    clickClip(timeline()->clips.begin()->first);
    Settings::setAchievedTutorials({});
    // The share of sampled points where the screen shows what the window
    // draws there: a window of its own above it makes the difference.
    const auto agreement = [this](QWidget* widget) {
        const QImage drawn = window->grab(QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        if (drawn.size() != shown.size())
            return 0.0;
        int sampled = 0, same = 0;
        for (int y = 0; y < drawn.height(); y += 3)
            for (int x = 0; x < drawn.width(); x += 3) {
                ++sampled;
                same += near(drawn.pixel(x, y), shown.pixel(x, y));
            }
        return static_cast<double>(same) / sampled;
    };
    auto* player = child<QWidget>("playerView");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return agreement(player) < 0.9; }))
        << "the picture shows on the screen over the widgets under it";

    const struct {
        const char* name;
        AppEvents::Event event;
    } rows[] = {{"EditorStarted", AppEvents::EditorStarted}, {"ClipsAvailable", AppEvents::ClipsAdded}};
    for (const auto& row : rows) {
        AppEvents::publish(row.event);
        QWidget* tutorial = nullptr;
        for (QWidget* overlay : window->findChildren<TutorialWidget*>())
            if (overlay->isVisible())
                tutorial = overlay;
        ASSERT_NE(tutorial, nullptr) << row.name;
        auto* close = tutorial->findChild<QToolButton*>(QStringLiteral("closeButton"));
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return agreement(close) > 0.97; }))
            << row.name << ": the close button shows whole, " << agreement(close);
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return agreement(player) > 0.97; }))
            << row.name << ": the player is shaded as the window draws it, " << agreement(player);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_FALSE(tutorial->isVisible()) << row.name;
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return agreement(player) < 0.9; }))
            << row.name << ": the picture is back";
    }
    qApp->setStyleSheet(QString());
}

TEST_F(TutorialsTest, ASelfTestSeesNoTutorial) {
    window->setTestMode(true);
    AppEvents::publish(AppEvents::EditorStarted);
    EXPECT_EQ(window->findChild<TutorialEditorStart*>(), nullptr);
    EXPECT_EQ(Settings::achievedTutorials(), QStringList());
}

}  // namespace
}  // namespace MainWindowTests
