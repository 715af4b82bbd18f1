// The first-use tutorials over a real top-level window that carries the
// anchors, a real workspace, navigation column, edit strip and player
// panel: which tutorial the application events make due, the achieved list
// in the settings, the overlays' geometry and painting, how closing them is
// reported, and the player kept from every composition while one shows.
#include "util/TutorialConditions.h"
#include "util/TutorialHandler.h"

#include <view/Player/PlayerControlPanel.h>
#include <view/Tutorial/TOverlayWidget.h>
#include <view/Tutorial/TutorialClipsAvailable.h>
#include <view/Tutorial/TutorialEditorStart.h>
#include <view/Tutorial/TutorialEffectsPage.h>
#include <view/Tutorial/TutorialWidget.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/NavigationPanel.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/AppEvents/Messages.h>
#include <interface/AppEvents/Sender.h>
#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/Statistics/Object.h>
#include <settings/Settings.h>

#include <SettingsSandbox.h>

#include <gtest/gtest.h>

#include <QtCore/QTime>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Tutorial = TutorialConditions::Tutorial;
using Tutorials = std::vector<Tutorial>;

// Collects the tutorials the conditions make due, in order.
void dueOf(TutorialConditions& conditions, Tutorials& list) {
    QObject::connect(&conditions, &TutorialConditions::happened, [&list](Tutorial t) { list.push_back(t); });
}

struct SequenceRow {
    const char* name;
    std::vector<int> events;
    Tutorials due;
};

class SequenceTest : public testing::TestWithParam<SequenceRow> {
protected:
    SettingsSandbox sandbox;
};

TEST_P(SequenceTest, TheEventsMakeTheirTutorialsDueOnceEach) {
    TutorialConditions conditions;
    Tutorials due;
    dueOf(conditions, due);
    for (int event : GetParam().events)
        AppEvents::publish(static_cast<AppEvents::Event>(event));
    EXPECT_EQ(due, GetParam().due);
}

using T = TutorialConditions;
INSTANTIATE_TEST_SUITE_P(
    Events, SequenceTest,
    testing::Values(
        SequenceRow{"start", {0}, {T::EditorStarted}},
        SequenceRow{"startTwice", {0, 0}, {T::EditorStarted}},
        SequenceRow{"startThenClips", {0, 1}, {T::EditorStarted, T::ClipsAvailable}},
        SequenceRow{"projectLoad", {8, 0, 1}, {}},
        SequenceRow{"autosaveQuestion", {9, 0, 1}, {}},
        SequenceRow{"slideshowOpen", {2, 0, 1}, {}},
        SequenceRow{"slideshowCancelled", {2, 4, 0, 1}, {T::EditorStarted, T::ClipsAvailable}},
        SequenceRow{"slideshowBuilt", {2, 3, 0, 1}, {T::TitlesPage}},
        SequenceRow{"filmMakerOpen", {5, 0, 1}, {T::ClipsAvailable}},
        SequenceRow{"filmMakerCancelled", {5, 6, 0}, {T::EditorStarted}},
        SequenceRow{"filmMakerDone", {5, 7, 0, 1}, {T::ClipsAvailable}},
        SequenceRow{"titlesPageThenSlideshow", {12, 2, 3}, {T::TitlesPage}},
        SequenceRow{"pages", {10, 11, 12, 13, 14}, {T::EffectsPage, T::TransitionsPage, T::TitlesPage, T::CalloutsPage,
                                                    T::StickersPage}},
        SequenceRow{"meaningless", {7, 15, -1, 100}, {}}),
    [](const testing::TestParamInfo<SequenceRow>& info) { return std::string(info.param.name); });

class AchievedTest : public testing::Test {
protected:
    SettingsSandbox sandbox;
    TutorialConditions conditions;
};

TEST_F(AchievedTest, TheFirstDueTutorialIsTheOnlyEntryOnceShown) {
    QStringList whileShown;
    QObject::connect(&conditions, &TutorialConditions::happened, [&] { whileShown = Settings::achievedTutorials(); });
    AppEvents::publish(AppEvents::EditorStarted);
    EXPECT_EQ(whileShown, QStringList()) << "stored after it was shown";
    EXPECT_EQ(Settings::achievedTutorials(), QStringList{"EditorStarted"});
    AppEvents::publish(AppEvents::StickersPageOpened);
    EXPECT_EQ(Settings::achievedTutorials(), (QStringList{"EditorStarted", "StickersPage"}));
}

TEST_F(AchievedTest, AchievingAddsOnceAndUnachievingRemovesEveryEntry) {
    Settings::setAchievedTutorials({"EffectsPage", "Other", "EffectsPage"});
    conditions.achieveTutorial(T::TitlesPage, true);
    conditions.achieveTutorial(T::TitlesPage, true);
    EXPECT_EQ(Settings::achievedTutorials(), (QStringList{"EffectsPage", "Other", "EffectsPage", "TitlesPage"}));
    conditions.achieveTutorial(T::EffectsPage, false);
    EXPECT_EQ(Settings::achievedTutorials(), (QStringList{"Other", "TitlesPage"}));
    EXPECT_TRUE(conditions.isTutorialAchieved(T::TitlesPage));
    EXPECT_FALSE(conditions.isTutorialAchieved(T::EffectsPage));
}

TEST_F(AchievedTest, AchievingAllWritesTheSevenKeysOrNone) {
    Settings::setAchievedTutorials({"Other", "TitlesPage"});
    conditions.achieveAllTutorials(true);
    EXPECT_EQ(Settings::achievedTutorials(),
              (QStringList{"EditorStarted", "ClipsAvailable", "EffectsPage", "TransitionsPage", "TitlesPage",
                           "CalloutsPage", "StickersPage"}));
    QSignalSpy spy(&conditions, &TutorialConditions::happened);
    conditions.showTutorial(T::CalloutsPage);
    EXPECT_EQ(spy.count(), 0);
    conditions.achieveAllTutorials(false);
    EXPECT_EQ(Settings::achievedTutorials(), QStringList());
    conditions.showTutorial(T::CalloutsPage);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(AchievedTest, ANameIsGivenOnlyForTheSevenTutorials) {
    EXPECT_STREQ(TutorialConditions::typeToString(T::StickersPage), "StickersPage");
    EXPECT_EQ(TutorialConditions::typeToString(static_cast<Tutorial>(7)), nullptr);
    EXPECT_EQ(TutorialConditions::typeToString(static_cast<Tutorial>(-1)), nullptr);
}

// What the rest of the program hears of the overlays.
class Heard : public PubSub::Subscriber<AppEvents::TutorialStateNotification,
                                        Statistics::TutorialAchievedNotification> {
public:
    Heard() : PubSub::Agent("Heard") {
        subscribe(AppEvents::globalObject());
        subscribe(Statistics::globalObject());
    }
    ~Heard() override {
        unsubscribe(AppEvents::globalObject());
        unsubscribe(Statistics::globalObject());
    }
    void notify(const AppEvents::TutorialStateNotification& message) override { states.push_back(message.running); }
    void notify(const Statistics::TutorialAchievedNotification& message) override {
        closes.push_back({message.name, message.duration, message.trigger});
    }
    struct Close {
        std::string name;
        int duration;
        int trigger;
    };
    std::vector<bool> states;
    std::vector<Close> closes;
};

// The main window as the tutorials see it.
class Window : public QMainWindow {
public:
    Window() {
        menuBar()->setProperty("tutorialID", QStringLiteral("menuBar"));
        menuBar()->addMenu(QStringLiteral("File"));
        auto* central = new QWidget(this);
        auto* grid = new QGridLayout(central);
        navigation = new NavigationPanel(central);
        navigation->setFixedWidth(23);
        workspace = new WorkspaceWidget(central);
        player = new PlayerControlPanel(central);
        editPanel = new EditPanel(central);
        timeline = new QGraphicsView(central);
        timeline->setProperty("tutorialID", QStringLiteral("timelineView"));
        exportButton = new QPushButton(QStringLiteral("Export"), central);
        exportButton->setProperty("tutorialID", QStringLiteral("exportButton"));
        grid->addWidget(navigation, 0, 0);
        grid->addWidget(workspace, 0, 1);
        grid->addWidget(player, 0, 2);
        grid->addWidget(editPanel, 1, 0, 1, 3);
        grid->addWidget(timeline, 2, 0, 1, 3);
        grid->addWidget(exportButton, 3, 2);
        setCentralWidget(central);
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        resize(1280, 800);
    }

    NavigationPanel* navigation;
    WorkspaceWidget* workspace;
    PlayerControlPanel* player;
    EditPanel* editPanel;
    QGraphicsView* timeline;
    QPushButton* exportButton;
};

class OverlayTest : public testing::Test {
protected:
    OverlayTest() {
        CompositionProviderRegistrator(&project, true);
        project.setComposition(&projectComposition);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    template <class Page>
    Page* overlay() const {
        return window.findChild<Page*>();
    }
    // Publishes the event and returns the overlay it showed.
    template <class Page>
    Page* showOn(AppEvents::Event event) {
        AppEvents::publish(event);
        Page* shown = overlay<Page>();
        EXPECT_TRUE(shown && shown->isVisible());
        return shown;
    }
    static void paint(TutorialWidget* page) {
        page->setShadowColor(Qt::black);
        page->setHighlightColor(Qt::red);
    }
    QImage grab() { return window.grab().toImage(); }
    static QPoint centreIn(const QWidget* widget, const QWidget* window) {
        return widget->mapTo(window, widget->rect().center());
    }

    SettingsSandbox sandbox;
    Heard heard;
    Composition::Object projectComposition;
    CompositionProvider project;
    Window window;
    TutorialHandler* handler = new TutorialHandler(&window);
};

TEST_F(OverlayTest, TheOverlayCoversItsWindowAndFollowsItsSize) {
    auto* page = showOn<TutorialEditorStart>(AppEvents::EditorStarted);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->geometry(), window.rect());
    EXPECT_TRUE(page->hasFocus() || QTest::qWaitFor([&] { return page->hasFocus(); }));
    window.resize(1000, 700);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 1000, 700));
    // Below the right end of the menu bar.
    auto* close = page->findChild<QToolButton*>(QStringLiteral("closeButton"));
    const QRect bar = page->mapRectToParent(window.menuBar());
    EXPECT_EQ(close->geometry().right(), bar.right() - 1);
    EXPECT_EQ(close->y(), bar.bottom());
    // A child added later stays under it.
    auto* later = new QWidget(&window);
    later->show();
    EXPECT_EQ(window.children().last(), page);
}

TEST_F(OverlayTest, TheShadowHasOutlinedHolesOverTheAnchorsThatFollowThem) {
    auto* page = showOn<TutorialEditorStart>(AppEvents::EditorStarted);
    ASSERT_NE(page, nullptr);
    paint(page);
    auto* add = window.workspace->findChild<QWidget*>(QStringLiteral("addMediaButton"));
    ASSERT_NE(add, nullptr);
    const auto check = [&](const char* when) {
        const QImage picture = grab();
        const QRect hole = page->rectByID(QStringLiteral("addMediaButton"));
        EXPECT_EQ(hole, page->mapRectToParent(add).adjusted(0, 0, -1, -1)) << when;
        EXPECT_NE(picture.pixelColor(hole.center()), QColor(Qt::black)) << when << ": the button shows";
        EXPECT_EQ(picture.pixelColor(hole.topLeft()), QColor(Qt::red)) << when << ": outlined";
        EXPECT_EQ(picture.pixelColor(centreIn(window.player, &window)), QColor(Qt::black)) << when << ": shaded";
        EXPECT_EQ(picture.pixelColor(centreIn(window.exportButton, &window)), QColor(Qt::black)) << when;
    };
    check("at first");
    window.resize(900, 650);
    QApplication::processEvents();
    check("after a resize");
}

TEST_F(OverlayTest, OverlappingHolesMergeAndBothAreOutlined) {
    TOverlayWidget<TutorialWidget> page(&window);
    paint(&page);
    page.highlightRect("a", [] { return QRect(100, 100, 100, 100); });
    page.highlightRect("b", [] { return QRect(150, 150, 100, 100); });
    page.show();
    const QImage picture = grab();
    for (const QPoint& inside : {QPoint(120, 120), QPoint(175, 175), QPoint(230, 230)})
        EXPECT_EQ(picture.pixelColor(inside), QColor(Qt::white)) << inside.x();
    EXPECT_EQ(picture.pixelColor(150, 175), QColor(Qt::red)) << "b's outline inside a";
    // An outline runs along the right and bottom just outside its rectangle.
    EXPECT_EQ(picture.pixelColor(200, 120), QColor(Qt::red)) << "a's outline";
    EXPECT_EQ(picture.pixelColor(300, 300), QColor(Qt::black));
    EXPECT_EQ(page.rectByID("none"), QRect());
}

struct CloseRow {
    const char* name;
    std::function<void(TutorialWidget*)> close;
    int trigger;
};

class CloseTest : public OverlayTest, public testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, ClosingAStartUpTutorialReportsItsTriggerAndDuration) {
    const QTime before = QTime::currentTime();
    auto* page = showOn<TutorialEditorStart>(AppEvents::EditorStarted);
    ASSERT_NE(page, nullptr);
    GetParam().close(page);
    // Whole seconds of the clock passed while it showed.
    const int most = before.secsTo(QTime::currentTime());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(heard.states, (std::vector<bool>{true, false}));
    ASSERT_EQ(heard.closes.size(), 1u);
    EXPECT_EQ(heard.closes[0].name, "PAGE_1");
    EXPECT_GE(heard.closes[0].duration, 0);
    EXPECT_LE(heard.closes[0].duration, most);
    EXPECT_EQ(heard.closes[0].trigger, GetParam().trigger);

    // Shown again once unachieved: the same overlay, the trigger reset.
    TutorialConditions().achieveTutorial(T::EditorStarted, false);
    AppEvents::publish(AppEvents::EditorStarted);
    EXPECT_EQ(window.findChildren<TutorialEditorStart*>().size(), 1);
    EXPECT_TRUE(page->isVisible());
    page->close();
    ASSERT_EQ(heard.closes.size(), 2u);
    EXPECT_EQ(heard.closes[1].trigger, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, CloseTest,
    testing::Values(CloseRow{"closeButton",
                             [](TutorialWidget* page) {
                                 QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("closeButton")),
                                                   Qt::LeftButton);
                             },
                             0},
                    CloseRow{"escape", [](TutorialWidget* page) { QTest::keyClick(page, Qt::Key_Escape); }, 1},
                    CloseRow{"otherKeysDoNot",
                             [](TutorialWidget* page) {
                                 QTest::keyClick(page, Qt::Key_Space);
                                 EXPECT_TRUE(page->isVisible());
                                 QTest::keyClick(page, Qt::Key_Escape);
                             },
                             1},
                    CloseRow{"click",
                             [](TutorialWidget* page) { QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, 300)); },
                             2}),
    [](const testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, TheSecondStartUpTutorialReportsItsOwnName) {
    auto* page = showOn<TutorialClipsAvailable>(AppEvents::ClipsAdded);
    ASSERT_NE(page, nullptr);
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_EQ(heard.closes.size(), 1u);
    EXPECT_EQ(heard.closes[0].name, "PAGE_2");
}

TEST_F(OverlayTest, ACollectionPageTutorialIsNotReportedAndPointsAtNoItemOfAnEmptyCollection) {
    auto* page = showOn<TutorialEffectsPage>(AppEvents::EffectsPageOpened);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rectByID(QStringLiteral("collectionFirstItem")), QRect());
    // Its callout stands right of the page's button instead, level with it.
    const QRect button = page->rectByID(QStringLiteral("effectsButton"));
    ASSERT_FALSE(button.isEmpty());
    const QRect callout = page->findChild<QWidget*>(QStringLiteral("dropArrow"))->geometry();
    EXPECT_GT(callout.left(), button.right() + 1);
    EXPECT_LE(std::abs(callout.center().y() - button.center().y()), 1);
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_EQ(heard.states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(heard.closes.empty());
}

TEST_F(OverlayTest, WhileAnOverlayShowsThePlayerShowsNoComposition) {
    CompositionProvider preview;
    CompositionProviderRegistrator(&preview, false);
    Composition::Object sample;
    EXPECT_EQ(window.player->composition(), &projectComposition);
    auto* page = showOn<TutorialEditorStart>(AppEvents::EditorStarted);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window.player->composition(), nullptr);
    preview.setComposition(&sample);
    EXPECT_EQ(window.player->composition(), nullptr) << "no other provider takes the player";
    page->close();
    EXPECT_EQ(window.player->composition(), &projectComposition) << "the default returns";
}

}  // namespace
