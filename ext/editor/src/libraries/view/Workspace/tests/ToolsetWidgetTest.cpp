// The tools page as a user works it, over the real timeline, editing and
// project state controllers and the real tool panels: the page and the tab
// follow the selection, tools open one at a time, the applied marks follow
// the clips, and the tool menu is offered exactly while a tool can work.
#include "ToolTestBench.h"

#include "../ScrollTo.h"
#include "../ToolTable.h"
#include "../ToolsetWidget.h"

#include <view/Canvas/PlayerEditWidget.h>
#include <view/SceneEditors/AnimationControlEditor.h>
#include <view/SceneEditors/CensorControlEditor.h>
#include <view/SceneEditors/ZoomControlEditor.h>
#include <view/Tools/AbstractSceneTool.h>
#include <view/Tools/ControlPanelHeader.h>
#include <stagetools/EditorStylingObject.h>
#include <stagetools/SceneHelper.h>

#include <interface/Editor/Object.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/ManualEnhance.h>
#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using TestSupport::settle;
using ToolTests::Clips;

// Counts the runs of a deferred call: one timer event each.
class RunCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        runs += event->type() == QEvent::Timer;
        return false;
    }
    int runs = 0;
};

class ToolsetTest : public testing::Test {
public:
    explicit ToolsetTest(const ToolTable& table = ToolTable::standard()) : toolset(table, nullptr) {
        helper.setStylingObject(&styling);
        toolset.setSceneHelper(&helper);
        toolset.setTimeline(bench.timeline);
        toolset.resize(420, 640);
        toolset.show();
        settle();
    }

    template <class T>
    T* child(const char* name) const {
        return toolset.findChild<T*>(QString::fromLatin1(name));
    }
    QWidget* page(const char* stack) const { return child<QStackedWidget>(stack)->currentWidget(); }

    ToolPanel* panel(const char* id) const {
        for (ToolPanel* panel : toolset.findChildren<ToolPanel*>())
            if (panel->property("id").toString() == QLatin1String(id))
                return panel;
        return nullptr;
    }
    AbstractSceneTool* sceneTool(const char* id) const { return qobject_cast<AbstractSceneTool*>(panel(id)); }
    // The header whose button shows the panel's title ("&&" shows as "&").
    ControlPanelHeader* header(const char* id) const {
        const QString text = panel(id)->headerText();
        for (ControlPanelHeader* header : toolset.findChildren<ControlPanelHeader*>()) {
            QString shown = header->findChild<QPushButton*>(QStringLiteral("expandButton"))->text();
            if (shown.replace(QStringLiteral("&&"), QStringLiteral("&")) == text)
                return header;
        }
        return nullptr;
    }
    QPushButton* headerButton(const char* id, const char* button) const {
        return header(id)->findChild<QPushButton*>(QString::fromLatin1(button));
    }
    bool appliedMark(const char* id) const { return headerButton(id, "appliedButton")->property("applied").toBool(); }
    QAction* noTool() const { return toolset.toolActions().value(Tool::NoTool); }
    // The panel shown on the editor page.
    ToolPanel* openPanel() const {
        QWidget* area = child<QStackedWidget>("toolStack")->currentWidget();
        return area ? area->findChild<ToolPanel*>() : nullptr;
    }

    void select(const Clips& clips) {
        bench.select(clips);
        settle();
    }
    void giveCrop() {
        bench.changeClip(bench.video, [](Timeline::Clip& clip) { clip.effects.push_back(new Effect::Crop); });
        settle();
    }
    bool hasEffect(const std::string& id) const {
        for (const Effect::Object* effect : bench.video->effects)
            if (effect->id == id)
                return true;
        return false;
    }
    bool hasCrop() const { return hasEffect(Effect::Id::Crop); }
    // A picture on the main video track: a video clip without sound.
    const Timeline::Clip* addStill() {
        const std::set<const Timeline::Clip*> before = {bench.video, bench.linkedAudio, bench.audio};
        if (!bench.drop("still.png", 4))
            return nullptr;
        settle();
        for (const auto& [clip, timing] : bench.timeline->clips)
            if (!before.count(clip))
                return clip;
        return nullptr;
    }
    const Timeline::Clip* addTitle() {
        Timeline::OverlayAddRequest request(bench.timeline);
        request.preset = new Overlay::Preset;
        request.track = TrackTypes::Titles;
        PubSub::publish(request);
        settle();
        for (const auto& [clip, timing] : bench.timeline->clips)
            if (clip->type == Timeline::Clip::Overlay)
                return clip;
        return nullptr;
    }

    ToolTests::Bench bench;
    EditorStylingObject styling;
    SceneHelper helper{new QGraphicsScene, nullptr};
    ToolsetWidget toolset;
};

TEST_F(ToolsetTest, TheToolsPageShowsWhileSomeToolCanEditTheSelection) {
    EXPECT_EQ(page("pageStack"), child<QWidget>("emptyPage"));
    EXPECT_EQ(child<QLabel>("conditionLabel")->text(),
              QStringLiteral("Please select one clip on the timeline to use tools on it."));
    select({bench.video});
    EXPECT_EQ(page("pageStack"), child<QWidget>("toolsPage"));
    select({});
    EXPECT_EQ(page("pageStack"), child<QWidget>("emptyPage"));
    select({bench.audio});
    EXPECT_EQ(page("pageStack"), child<QWidget>("toolsPage"));
}

TEST_F(ToolsetTest, AHiddenToolsetChoosesNoPageUntilItIsShownAgain) {
    toolset.hide();
    select({bench.video});
    EXPECT_EQ(page("pageStack"), child<QWidget>("emptyPage"));
    toolset.show();
    EXPECT_EQ(page("pageStack"), child<QWidget>("toolsPage"));
}

struct TabRow {
    const char* name;
    const char* tabBefore;
    std::function<Clips(ToolsetTest&)> selection;
    const char* tabAfter;
};

class ToolsetTabTest : public ToolsetTest, public testing::WithParamInterface<TabRow> {};

TEST_P(ToolsetTabTest, TheTabFollowsTheKindsOfTheSelectedClips) {
    const TabRow& row = GetParam();
    QTest::mouseClick(child<QToolButton>(row.tabBefore), Qt::LeftButton);
    ASSERT_TRUE(child<QToolButton>(row.tabBefore)->isChecked());
    const Clips clips = row.selection(*this);
    ASSERT_FALSE(clips.count(nullptr));
    select(clips);
    EXPECT_TRUE(child<QToolButton>(row.tabAfter)->isChecked());
    const bool audio = QLatin1String(row.tabAfter) == QLatin1String("audioTab");
    EXPECT_EQ(page("headersStack"), child<QWidget>(audio ? "audio" : "video"));
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ToolsetTabTest,
    testing::Values(TabRow{"video", "audioTab", [](ToolsetTest& t) { return Clips{t.addStill()}; }, "videoTab"},
                    // A video clip brings its linked sound into the selection.
                    TabRow{"videoWithSoundKeepsAudio", "audioTab", [](ToolsetTest& t) { return Clips{t.bench.video}; },
                           "audioTab"},
                    TabRow{"audio", "videoTab", [](ToolsetTest& t) { return Clips{t.bench.audio}; }, "audioTab"},
                    TabRow{"linkedSound", "videoTab", [](ToolsetTest& t) { return Clips{t.bench.linkedAudio}; },
                           "audioTab"},
                    TabRow{"mixedKeepsVideo", "videoTab",
                           [](ToolsetTest& t) { return Clips{t.bench.video, t.bench.audio}; }, "videoTab"},
                    TabRow{"mixedKeepsAudio", "audioTab",
                           [](ToolsetTest& t) { return Clips{t.bench.video, t.bench.audio}; }, "audioTab"},
                    TabRow{"overlayKeepsAudio", "audioTab",
                           [](ToolsetTest& t) { return Clips{t.bench.video, t.addTitle()}; }, "audioTab"}),
    [](const testing::TestParamInfo<TabRow>& info) { return std::string(info.param.name); });

TEST_F(ToolsetTest, AHeaderOpensItsToolAndTheBackButtonClosesIt) {
    select({bench.video});
    ToolPanel* color = panel("color");
    QTest::mouseClick(headerButton("color", "expandButton"), Qt::LeftButton);
    EXPECT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
    EXPECT_EQ(openPanel(), color);
    EXPECT_EQ(child<QLabel>("editorHeader")->text(), color->headerText());
    EXPECT_TRUE(color->activityAction()->isChecked());

    QTest::mouseClick(child<QToolButton>("backButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(page("editorsStack"), child<QWidget>("headersPage"));
    EXPECT_TRUE(noTool()->isChecked());
    EXPECT_FALSE(color->activityAction()->isChecked());
}

TEST_F(ToolsetTest, ASecondToolOpensInPlaceOfTheFirst) {
    select({bench.video});
    AbstractSceneTool* crop = sceneTool("cropNrotate");
    AbstractSceneTool* chroma = sceneTool("chromaKey");
    QTest::mouseClick(headerButton("cropNrotate", "expandButton"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(crop->editor()->enabled);
    // The crop tool's session ends and reports its work done on the way;
    // the toolset stays on the editor page.
    chroma->menuAction()->trigger();
    settle();
    EXPECT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
    EXPECT_EQ(openPanel(), chroma);
    EXPECT_TRUE(chroma->activityAction()->isChecked());
    EXPECT_FALSE(crop->activityAction()->isChecked());
    EXPECT_FALSE(crop->editor()->enabled);
    EXPECT_TRUE(chroma->editor()->enabled);
}

TEST_F(ToolsetTest, TheAppliedCheckBoxShowsTheOpenToolsEffectAndUncheckingTakesItOff) {
    select({bench.video});
    QTest::mouseClick(headerButton("color", "expandButton"), Qt::LeftButton);
    settle();
    auto* checkBox = child<QCheckBox>("appliedCheckBox");
    EXPECT_TRUE(checkBox->isHidden());

    bench.changeClip(bench.video, [](Timeline::Clip& clip) { clip.effects.push_back(new Effect::ManualEnhance); });
    settle();
    ASSERT_TRUE(hasEffect(Effect::Id::ManualEnhance));
    EXPECT_FALSE(checkBox->isHidden());
    EXPECT_TRUE(checkBox->isChecked());
    EXPECT_TRUE(appliedMark("color"));

    // The box has no text: the user clicks its indicator.
    QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(5, checkBox->height() / 2));
    settle();
    EXPECT_FALSE(hasEffect(Effect::Id::ManualEnhance));
    EXPECT_TRUE(checkBox->isHidden());
    EXPECT_FALSE(appliedMark("color"));
}

TEST_F(ToolsetTest, AHeadersAppliedButtonResetsAnAppliedToolAndOpensAnotherOne) {
    select({bench.video});
    giveCrop();
    ASSERT_TRUE(appliedMark("cropNrotate"));
    QTest::mouseClick(headerButton("cropNrotate", "appliedButton"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(hasCrop());
    EXPECT_FALSE(appliedMark("cropNrotate"));
    EXPECT_EQ(page("editorsStack"), child<QWidget>("headersPage"));

    QTest::mouseClick(headerButton("cropNrotate", "appliedButton"), Qt::LeftButton);
    EXPECT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
    EXPECT_EQ(openPanel(), panel("cropNrotate"));
}

TEST_F(ToolsetTest, GotoToolOfAnInlinePanelShowsItsListAtTheTop) {
    select({bench.audio});
    toolset.resize(260, 280);
    QTest::mouseClick(headerButton("equalizer", "expandButton"), Qt::LeftButton);
    ASSERT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
    QTest::mouseClick(child<QToolButton>("videoTab"), Qt::LeftButton);
    QScrollBar* bar = child<QScrollArea>("audioArea")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the audio list overflows the area";
    bar->setValue(bar->maximum());

    toolset.gotoTool(Tool::GeneralAudio);
    settle();
    EXPECT_TRUE(child<QToolButton>("audioTab")->isChecked());
    EXPECT_EQ(page("editorsStack"), child<QWidget>("headersPage"));
    EXPECT_TRUE(noTool()->isChecked());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(child<QScrollBar>("audioScrollBar")->value(), 0);
}

TEST_F(ToolsetTest, GotoToolOfAHeaderPanelOpensIt) {
    select({bench.video});
    QTest::mouseClick(child<QToolButton>("audioTab"), Qt::LeftButton);
    toolset.gotoTool(Tool::Color);
    EXPECT_TRUE(child<QToolButton>("videoTab")->isChecked());
    EXPECT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
    EXPECT_EQ(openPanel(), panel("color"));
}

// A build without the pan-and-zoom panel.
ToolTable withoutPanAndZoom() {
    ToolTable table = ToolTable::standard();
    table.set("panNzoom", {Tool::PanAndZoom, {}});
    return table;
}

class ToolsetWithoutAPanelTest : public ToolsetTest {
public:
    ToolsetWithoutAPanelTest() : ToolsetTest(withoutPanAndZoom()) {}
};

TEST_F(ToolsetWithoutAPanelTest, GotoToolOfAToolWithoutAPanelDoesNothing) {
    select({bench.video});
    EXPECT_FALSE(toolset.toolActions().contains(Tool::PanAndZoom));
    toolset.gotoTool(Tool::PanAndZoom);
    toolset.gotoTool(Tool::NoTool);
    EXPECT_EQ(page("editorsStack"), child<QWidget>("headersPage"));
    EXPECT_TRUE(noTool()->isChecked());
}

TEST_F(ToolsetTest, ResetShowsTheGeneralPanelOfTheCurrentTab) {
    select({bench.video});
    toolset.gotoTool(Tool::Color);
    ASSERT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
    toolset.reset();
    EXPECT_EQ(page("editorsStack"), child<QWidget>("headersPage"));
    EXPECT_TRUE(noTool()->isChecked());
    EXPECT_TRUE(child<QToolButton>("videoTab")->isChecked());
}

TEST_F(ToolsetTest, HidingTheToolsetEndsTheOpenTool) {
    select({bench.video});
    AbstractSceneTool* crop = sceneTool("cropNrotate");
    toolset.gotoTool(Tool::CropAndRotate);
    settle();
    ASSERT_TRUE(crop->editor()->enabled);
    toolset.hide();
    settle();
    EXPECT_TRUE(noTool()->isChecked());
    EXPECT_FALSE(crop->activityAction()->isChecked());
    EXPECT_FALSE(crop->editor()->enabled);
    EXPECT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
}

TEST_F(ToolsetTest, TheToolMenuListsTheToolsAndIsEnabledExactlyWhileOneCanWork) {
    QMenu menu;
    toolset.registerToolMenu(&menu);
    EXPECT_FALSE(menu.isEnabled());

    const QList<QAction*> actions = menu.actions();
    const QStringList video = {"generalV",      "color",            "cropNrotate", "panNzoom",
                               "stabilization", "highlightconceal", "chromaKey",   "slowmotion"};
    const QStringList audio = {"generalA", "equalizer", "noiseRemoval", "audioEffects", "beatDetection"};
    ASSERT_EQ(actions.size(), video.size() + 1 + audio.size());
    for (int i = 0; i < video.size(); ++i)
        EXPECT_EQ(actions[i], panel(video[i].toLatin1())->menuAction()) << i;
    EXPECT_TRUE(actions[video.size()]->isSeparator());
    for (int i = 0; i < audio.size(); ++i)
        EXPECT_EQ(actions[video.size() + 1 + i], panel(audio[i].toLatin1())->menuAction()) << i;

    select({addStill()});
    EXPECT_TRUE(menu.isEnabled());
    for (ToolPanel* tool : toolset.findChildren<ToolPanel*>()) {
        EXPECT_EQ(tool->menuAction()->isVisible(), tool->isEnabled()) << tool->property("id").toString().toStdString();
        // A menu shows "&&" as "&": the header text as it is.
        EXPECT_EQ(QString(tool->menuAction()->text()).replace(QStringLiteral("&&"), QStringLiteral("&")),
                  tool->headerText());
        EXPECT_EQ(tool->menuAction()->text().count(QLatin1Char('&')), 2 * tool->headerText().count(QLatin1Char('&')));
    }
    EXPECT_TRUE(panel("color")->menuAction()->isVisible());
    EXPECT_FALSE(panel("equalizer")->menuAction()->isVisible());
    select({});
    EXPECT_FALSE(menu.isEnabled());
    select({bench.audio});
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_TRUE(panel("equalizer")->menuAction()->isVisible());
    EXPECT_FALSE(panel("color")->menuAction()->isVisible());
}

TEST_F(ToolsetTest, ToolActionsHoldEveryListedToolAndTheNoToolAction) {
    const QMap<Tool, QAction*> actions = toolset.toolActions();
    const QList<Tool> expected = {Tool::NoTool,     Tool::GeneralVideo,     Tool::GeneralAudio,  Tool::Color,
                                  Tool::CropAndRotate, Tool::PanAndZoom,   Tool::ChromaKey,     Tool::HighlightConceal,
                                  Tool::SlowMotion,  Tool::Stabilization,  Tool::Equalizer,     Tool::AudioEffects,
                                  Tool::NoiseRemoval, Tool::BeatDetection};
    EXPECT_EQ(actions.keys(), expected);
    EXPECT_EQ(actions.size(), 14);
    EXPECT_TRUE(actions.value(Tool::NoTool)->isCheckable());
    EXPECT_EQ(actions.value(Tool::Color), panel("color")->menuAction());
    // Each tool's key holds its own panel's action.
    const std::vector<std::pair<const char*, Tool>> panels = {
        {"generalV", Tool::GeneralVideo},   {"generalA", Tool::GeneralAudio},
        {"color", Tool::Color},             {"cropNrotate", Tool::CropAndRotate},
        {"panNzoom", Tool::PanAndZoom},     {"chromaKey", Tool::ChromaKey},
        {"highlightconceal", Tool::HighlightConceal}, {"slowmotion", Tool::SlowMotion},
        {"stabilization", Tool::Stabilization},       {"equalizer", Tool::Equalizer},
        {"audioEffects", Tool::AudioEffects},         {"noiseRemoval", Tool::NoiseRemoval},
        {"beatDetection", Tool::BeatDetection}};
    for (const auto& [id, tool] : panels)
        EXPECT_EQ(actions.value(tool), panel(id)->menuAction()) << id;
}

TEST_F(ToolsetTest, ABurstOfSessionChangesLoadsAndSyncsOnce) {
    RunCounter loads;
    RunCounter syncs;
    child<QObject>("loadScheduler")->installEventFilter(&loads);
    child<QObject>("syncScheduler")->installEventFilter(&syncs);
    bench.select({bench.video});
    bench.select({bench.audio});
    bench.select({bench.video, bench.audio});
    settle();
    EXPECT_EQ(loads.runs, 1);
    EXPECT_EQ(syncs.runs, 1);
    EXPECT_EQ(page("pageStack"), child<QWidget>("toolsPage"));
}

TEST_F(ToolsetTest, AClipChangeThatKeepsTheSessionsClipsSyncsWithoutLoading) {
    select({bench.video});
    RunCounter loads;
    RunCounter syncs;
    child<QObject>("loadScheduler")->installEventFilter(&loads);
    child<QObject>("syncScheduler")->installEventFilter(&syncs);
    giveCrop();
    EXPECT_EQ(loads.runs, 0);
    EXPECT_EQ(syncs.runs, 1);
    EXPECT_TRUE(appliedMark("cropNrotate"));
}

TEST_F(ToolsetTest, ALanguageChangeSetsTheTextsAgain) {
    select({bench.video});
    toolset.gotoTool(Tool::Color);
    child<QToolButton>("videoTab")->setText(QString());
    child<QLabel>("editorHeader")->setText(QString());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&toolset, &change);
    EXPECT_EQ(child<QToolButton>("videoTab")->text(), QStringLiteral("Video"));
    EXPECT_EQ(child<QToolButton>("videoTab")->property("styleTag").toString(), QStringLiteral("tab"));
    EXPECT_EQ(child<QLabel>("editorHeader")->text(), panel("color")->headerText());
}

TEST(ToolTableTest, AListedToolWithoutAnEntryIsAProgrammingError) {
    EXPECT_THROW(ToolsetWidget(ToolTable(), nullptr), std::out_of_range);
    const ToolTable table = ToolTable::standard();
    EXPECT_EQ(table.entry("cropNrotate").value, Tool::CropAndRotate);
    for (const char* id : {"panNzoom", "animation", "highlightconceal"})
        EXPECT_TRUE(table.entry(id).make) << id;
}

TEST_F(ToolsetTest, TheTabsListThePanAndZoomAndCensorPanels) {
    select({bench.video});
    EXPECT_TRUE(qobject_cast<ZoomControlEditor*>(panel("panNzoom")));
    auto* censor = qobject_cast<CensorControlEditor*>(panel("highlightconceal"));
    ASSERT_TRUE(censor);
    EXPECT_EQ(toolset.findChildren<CensorControlEditor*>().size(), 1) << "the panel made beforehand is the listed one";
    for (const char* id : {"panNzoom", "highlightconceal"}) {
        ASSERT_NE(header(id), nullptr) << id;
        EXPECT_TRUE(child<QWidget>("videoHeadersList")->isAncestorOf(header(id))) << id;
        EXPECT_TRUE(header(id)->isVisible()) << id;
    }

    QTest::mouseClick(headerButton("panNzoom", "expandButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(openPanel(), panel("panNzoom"));
    EXPECT_EQ(sceneTool("panNzoom")->editor()->clips, (Clips{bench.video}));
    EXPECT_TRUE(sceneTool("panNzoom")->editor()->enabled);
}

// The censor panel's mask panels are scene tools of the toolset: they get
// its timeline, and the player helper gets their bars.
TEST_F(ToolsetTest, TheCensorPanelsMaskPanelsWorkOnThePlayersScene) {
    auto* censor = qobject_cast<CensorControlEditor*>(panel("highlightconceal"));
    ASSERT_TRUE(censor);
    PlayerEditWidget player;
    player.setSceneHelper(&helper);
    toolset.setPlayerHelper(&player);
    QStringList bars;
    for (QPushButton* button : player.findChildren<QPushButton*>(QStringLiteral("addButton")))
        bars << button->property("statisticsEvent").toString();
    bars.sort();
    EXPECT_EQ(bars, (QStringList{"NEW_CONCEAL_ADD_CLICKED", "NEW_HIGHLIGHT_ADD_CLICKED"}));

    select({bench.video});
    toolset.gotoTool(Tool::HighlightConceal);
    settle();
    EXPECT_EQ(openPanel(), censor);
    const QList<AbstractSceneTool*> masks = censor->sceneTools();
    ASSERT_EQ(masks.size(), 2);
    for (AbstractSceneTool* mask : masks) {
        ASSERT_TRUE(mask->editor());
        EXPECT_EQ(mask->editor()->timeline, bench.timeline);
        EXPECT_EQ(mask->editor()->clips, (Clips{bench.video}));
    }
    EXPECT_TRUE(masks.front()->editor()->enabled) << "the conceal mask is the first choice";
    toolset.backToHeaders();
    settle();
    EXPECT_FALSE(masks.front()->editor()->enabled);
}

TEST_F(ToolsetTest, TheAnimationPanelOpensByGotoToolAndIsListedNowhere) {
    auto* animation = qobject_cast<AnimationControlEditor*>(panel("animation"));
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(toolset.toolActions().contains(Tool::Animation));
    EXPECT_EQ(header("animation"), nullptr);
    QMenu menu;
    toolset.registerToolMenu(&menu);
    EXPECT_FALSE(menu.actions().contains(animation->menuAction()));

    select({bench.video});
    toolset.gotoTool(Tool::Animation);
    settle();
    EXPECT_EQ(page("editorsStack"), child<QWidget>("editorPage"));
    EXPECT_EQ(openPanel(), animation);
    EXPECT_EQ(child<QLabel>("editorHeader")->text(), animation->headerText());
    EXPECT_TRUE(animation->activityAction()->isChecked());
    const Editor::Object* session = animation->editor();
    EXPECT_TRUE(session->enabled);
    EXPECT_EQ(session->clips, (Clips{bench.video}));

    // Another tool takes its place, and the back button ends it.
    toolset.gotoTool(Tool::Color);
    EXPECT_FALSE(animation->activityAction()->isChecked());
    toolset.gotoTool(Tool::Animation);
    QTest::mouseClick(child<QToolButton>("backButton"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(noTool()->isChecked());
    EXPECT_FALSE(animation->editor()->enabled);
}

// A pending scroll outlives neither its area nor its widget (the sanitizer
// builds catch a use of either after it is gone).
TEST(ScrollToTest, APendingScrollWhoseAreaOrWidgetIsGoneDoesNothing) {
    QScrollArea area;
    area.resize(200, 200);
    auto* content = new QWidget;
    content->resize(180, 2000);
    auto* target = new QWidget(content);
    target->setGeometry(0, 1500, 100, 40);
    area.setWidget(content);
    area.show();
    scrollTo(&area, target);
    delete target;
    settle();
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);

    auto* gone = new QScrollArea;
    gone->setWidget(new QWidget);
    scrollTo(gone, gone->widget());
    delete gone;
    settle();
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
}

TEST(ScrollToTest, TheAreaScrollsToTheWidgetsCentre) {
    QScrollArea area;
    area.resize(200, 200);
    auto* content = new QWidget;
    content->resize(180, 2000);
    auto* target = new QWidget(content);
    target->setGeometry(0, 1500, 100, 40);
    area.setWidget(content);
    area.show();
    scrollTo(&area, target);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0) << "the scroll waits for the event loop";
    settle();
    const int value = area.verticalScrollBar()->value();
    const int centre = 1500 + 19;
    EXPECT_LE(value, centre - 50);
    EXPECT_GE(value + area.viewport()->height(), centre + 50);
}

}  // namespace
