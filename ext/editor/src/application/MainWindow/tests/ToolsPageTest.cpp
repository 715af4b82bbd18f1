// The tools page in the main window, as a user meets it: one drag of a
// tool's slider is one undo step, whatever the tool; the page after the
// edited clips were deleted and brought back shows what the clips hold; the
// page opens on the tools that fit the selected clip.
#include "MainWindowFixture.h"

#include <view/Timeline/TimelineWidget.h>
#include <view/Tools/AbstractSceneTool.h>
#include <view/Tools/AbstractTimelineTool.h>
#include <view/Workspace/Tool.h>
#include <view/Workspace/WorkspaceWidget.h>
#include <util/KUndoStack.h>
#include <util/ReelmontHotkeys.h>

#include <appaids/HotkeyActionHandler.h>

#include <interface/Editor/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>


#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

class ToolsPageTest : public ParsedMainWindowFixture {
protected:
    void SetUp() override {
        parser.AddHandler(new Korvel::App::PlatformActionHandler());
        parser.AddHandler(ReelmontHotkeys::createHandler());
        ParsedMainWindowFixture::SetUp();
    }

    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
    QWidget* shown(const char* stack) const {
        return workspace()->findChild<QStackedWidget*>(QString::fromLatin1(stack))->currentWidget();
    }
    // The panel on the editor page, when that page shows.
    ToolPanel* openPanel() const {
        if (shown("editorsStack") != workspace()->findChild<QWidget*>(QStringLiteral("editorPage")))
            return nullptr;
        QWidget* area = shown("toolStack");
        return area ? area->findChild<ToolPanel*>() : nullptr;
    }
    const Timeline::Clip* clipOf(Timeline::Clip::ClipType type) const {
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == type)
                return clip;
        return nullptr;
    }
    // Opens the tool from its menu action, as the Edit Item menu does; the
    // panel once it shows.
    ToolPanel* open(Tool tool) {
        workspace()->toolActions().value(tool)->trigger();
        ToolPanel* panel = nullptr;
        TestSupport::pumpUntil([&] {
            panel = openPanel();
            return panel && panel->isVisible() && panel->isEnabled();
        });
        return panel;
    }
    // The panel's editing session.
    static const Editor::Object* sessionOf(const ToolPanel* panel) {
        if (auto* tool = qobject_cast<const AbstractTimelineTool*>(panel))
            return tool->editor();
        if (auto* tool = qobject_cast<const AbstractSceneTool*>(panel))
            return tool->editor();
        return nullptr;
    }
    int undoSteps() { return states->undoStack(timeline())->count(); }
};

// A slider of a tool dragged with `moves` moves of the mouse, each given
// the time to reach the clip.
struct SliderRow {
    const char* name;
    Timeline::Clip::ClipType clip;
    Tool tool;
    const char* slider;
    int moves;
    // Towards the larger values, else the smaller.
    bool up;
};

std::ostream& operator<<(std::ostream& out, const SliderRow& row) { return out << row.name; }

class SliderDragTest : public ToolsPageTest, public testing::WithParamInterface<SliderRow> {};

TEST_P(SliderDragTest, OneDragIsOneUndoStep) {
    addClip(clip());
    ASSERT_TRUE(lengthBecomes(3000));
    select(clipOf(GetParam().clip));
    ToolPanel* panel = open(GetParam().tool);
    ASSERT_NE(panel, nullptr);
    auto* slider = panel->findChild<QSlider*>(QString::fromLatin1(GetParam().slider));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return slider->isVisible() && slider->isEnabled(); }));
    const int rest = slider->value();
    const int before = undoSteps();

    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    option.upsideDown = slider->orientation() == Qt::Vertical;
    QPoint at = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    // A few values a move, the room to the end of the groove shared out.
    const bool across = slider->orientation() == Qt::Horizontal;
    const bool up = GetParam().up;
    const int room = across ? (up ? slider->width() - at.x() : at.x()) : (up ? at.y() : slider->height() - at.y());
    const int length = room / (GetParam().moves + 1) * (up ? 1 : -1);
    const QPoint step = across ? QPoint(length, 0) : QPoint(0, -length);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
    for (int move = 0; move < GetParam().moves; ++move) {
        const int was = slider->value();
        at += step;
        QMouseEvent event(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(slider, &event);
        ASSERT_NE(slider->value(), was) << "move " << move;
        const Editor::Object* session = sessionOf(panel);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !editors->isApplyScheduled(session); }))
            << "move " << move << " reaches the clip";
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
    TestSupport::settle();
    const int dragged = slider->value();
    EXPECT_NE(dragged, rest);
    EXPECT_EQ(undoSteps() - before, 1) << "undo steps of the drag";

    child<TimelineWidget>("timeline")->setFocus();
    pressKeys(QKeySequence(Qt::CTRL + Qt::Key_Z));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return slider->value() == rest; }))
        << "one undo takes the drag back: the slider shows " << slider->value() << ", " << rest << " at rest";
    pressKeys(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return slider->value() == dragged; }))
        << "one redo does it again: the slider shows " << slider->value() << ", " << dragged << " dragged";
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderDragTest,
    testing::Values(SliderRow{"ColorBrightness", Timeline::Clip::Video, Tool::Color, "brightness", 5, true},
                    SliderRow{"ColorSaturation", Timeline::Clip::Video, Tool::Color, "saturation", 7, true},
                    SliderRow{"CropRotation", Timeline::Clip::Video, Tool::CropAndRotate, "angleSlider", 5, true},
                    SliderRow{"SlowMotionSpeed", Timeline::Clip::Video, Tool::SlowMotion, "speed", 4, false},
                    SliderRow{"EqualizerBand", Timeline::Clip::Audio, Tool::Equalizer, "band0", 5, true}),
    [](const testing::TestParamInfo<SliderRow>& info) { return std::string(info.param.name); });

// The clips deleted and brought back with the colour panel open on one of
// them, its saturation at the top: the panel shows the values of the clip
// that holds them, whichever of the clips it is.
class DeletedAndBackTest : public ToolsPageTest, public testing::WithParamInterface<int> {};

TEST_P(DeletedAndBackTest, TheColorPanelShowsTheClipsOwnValues) {
    for (int seconds : {3, 2, 1})
        addClip(clip(seconds));
    ASSERT_TRUE(lengthBecomes(6000));
    std::vector<const Timeline::Clip*> videos;
    for (const auto& entry : timeline()->trackTiming(TrackTypes::MainVideo))
        videos.push_back(entry.second);
    ASSERT_EQ(videos.size(), 3u);
    select(videos[GetParam()]);
    ToolPanel* panel = open(Tool::Color);
    ASSERT_NE(panel, nullptr);
    auto* saturation = panel->findChild<QSlider*>(QStringLiteral("saturation"));
    ASSERT_NE(saturation, nullptr);
    saturation->setFocus();
    pressKeys(QKeySequence(Qt::Key_End));
    ASSERT_EQ(saturation->value(), saturation->maximum());
    const Editor::Object* session = sessionOf(panel);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !editors->isApplyScheduled(session) && panel->isApplied(); }));

    child<TimelineWidget>("timeline")->setFocus();
    pressKeys(QKeySequence(Qt::CTRL + Qt::Key_A));
    ASSERT_EQ(timeline()->selection->items.size(), timeline()->clips.size());
    pressKeys(QKeySequence(Qt::Key_Delete));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 0; }));
    pressKeys(QKeySequence(Qt::CTRL + Qt::Key_Z));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 6; }));
    TestSupport::settle();

    // The clips come back selected: the panel edits them all again.
    ASSERT_EQ(shown("pageStack"), workspace()->findChild<QWidget*>(QStringLiteral("toolsPage")));
    ASSERT_EQ(openPanel(), panel) << "the colour panel stays open";
    EXPECT_TRUE(panel->isApplied());
    EXPECT_EQ(saturation->value(), saturation->maximum()) << "the panel shows the saturation of the clip it is on";
}

INSTANTIATE_TEST_SUITE_P(EditedClip, DeletedAndBackTest, testing::Values(0, 1, 2));

// A tool open on one clip, then a clip of the other kind clicked while the
// tools page shows: the page shows the tools of the clip clicked.
struct SwitchRow {
    const char* name;
    bool fromMusic;
    Tool tool;
    const char* tab;
    const char* general;
};

std::ostream& operator<<(std::ostream& out, const SwitchRow& row) { return out << row.name; }

class SelectionSwitchTest : public ToolsPageTest, public testing::WithParamInterface<SwitchRow> {};

TEST_P(SelectionSwitchTest, ThePageShowsTheToolsOfTheClipClicked) {
    // A film without sound: its clip has no sound clip linked to it.
    addClip(QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "silent_bars.mp4", {"-f", "lavfi", "-i", "testsrc=s=320x180:r=30:d=3", "-c:v", "libx264", "-pix_fmt", "yuv420p"})));
    addClip(QString::fromStdString(Korvel::Test::Fixture("tone.wav")));
    const Timeline::Clip* film = clipOf(Timeline::Clip::Video);
    const Timeline::Clip* music = clipOf(Timeline::Clip::Audio);
    ASSERT_NE(film, nullptr);
    ASSERT_NE(music, nullptr);
    select(GetParam().fromMusic ? music : film);
    ASSERT_NE(open(GetParam().tool), nullptr);

    select(GetParam().fromMusic ? film : music);
    TestSupport::settle();
    EXPECT_EQ(shown("editorsStack")->objectName().toStdString(), "headersPage")
        << "the tool that can't edit the clip gives way";
    EXPECT_EQ(shown("headersStack")->objectName().toStdString(), GetParam().tab);
    auto* general = workspace()->findChild<QWidget*>(QString::fromLatin1(GetParam().general));
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(general->isVisible() && general->isEnabled()) << "the clip's own properties show";
}

INSTANTIATE_TEST_SUITE_P(
    Clips, SelectionSwitchTest,
    testing::Values(SwitchRow{"EqualizerThenFilm", true, Tool::Equalizer, "video", "GeneralVideoPanel"},
                    SwitchRow{"NoiseRemovalThenFilm", true, Tool::NoiseRemoval, "video", "GeneralVideoPanel"},
                    SwitchRow{"ColorThenMusic", false, Tool::Color, "audio", "GeneralAudioPanel"},
                    SwitchRow{"CropThenMusic", false, Tool::CropAndRotate, "audio", "GeneralAudioPanel"}),
    [](const testing::TestParamInfo<SwitchRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
