// The general video panel tells the length of what is selected: the greyed
// panel of a title, a timer or a sticker shows that clip's length, and with
// two clips selected it shows no length, as none is theirs.
#include "MainWindowFixture.h"

#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QSpinBox>

#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

class GeneralPanelDurationTest : public MainWindowFixture {
protected:
    // The duration box of the general video panel, opened as the tools'
    // menu opens it.
    QSpinBox* shownDuration() {
        child<WorkspaceWidget>("workspaceWidget")->toolActions().value(Tool::GeneralVideo)->trigger();
        TestSupport::settle();
        auto* panel = child<QWidget>("GeneralVideoPanel");
        return panel ? panel->findChild<QSpinBox*>(QStringLiteral("durationSpinBox")) : nullptr;
    }
    std::vector<const Timeline::Clip*> mainClips() const {
        std::vector<const Timeline::Clip*> found;
        for (const auto& [start, clip] : timeline()->trackTiming(TrackTypes::MainVideo))
            found.push_back(clip);
        return found;
    }
    // A click with Ctrl held adds the clip to the selection.
    void addToSelection(const Timeline::Clip* clip) {
        clickClip(clip, Qt::ControlModifier);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(clip) == 1; }));
    }
};

class OverlayDurationTest : public GeneralPanelDurationTest, public testing::WithParamInterface<const char*> {};

TEST_P(OverlayDurationTest, TheGreyedPanelOfAnOverlayShowsItsLength) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    const std::string tag = GetParam();
    const Timeline::Clip* overlay =
        addStockOverlay([&tag](const Overlay::Preset& preset) { return preset.tag == tag; }, 0);
    ASSERT_NE(overlay, nullptr) << tag;
    select(overlay);
    if (HasFatalFailure())
        return;
    QSpinBox* duration = shownDuration();
    ASSERT_NE(duration, nullptr);
    EXPECT_FALSE(duration->isEnabled()) << "the panel edits no overlay";
    const long long length = timeline()->clips.at(overlay).duration;
    ASSERT_GT(length, 1000);
    EXPECT_EQ(duration->text(), QStringLiteral("%1 ms").arg(length));
}

INSTANTIATE_TEST_SUITE_P(StockOverlays, OverlayDurationTest, testing::Values("SimpleText", "Timer", "Balloon"));

TEST_F(GeneralPanelDurationTest, OneClipShowsItsLengthAndTwoShowNone) {
    addClip(clip(3));
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(6000));
    const std::vector<const Timeline::Clip*> clips = mainClips();
    ASSERT_EQ(clips.size(), 2u);
    select(clips[0]);
    if (HasFatalFailure())
        return;
    QSpinBox* duration = shownDuration();
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->text(), QStringLiteral("3000 ms"));

    addToSelection(clips[1]);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(timeline()->selection->items.count(clips[0]), 1u);
    duration = shownDuration();
    EXPECT_FALSE(duration->isEnabled());
    EXPECT_TRUE(duration->text().trimmed().isEmpty()) << "two clips have no one length: " << duration->text().toStdString();

    // Back to one clip, its length shows again.
    select(clips[1]);
    if (HasFatalFailure())
        return;
    duration = shownDuration();
    EXPECT_TRUE(duration->isEnabled());
    EXPECT_EQ(duration->text(), QStringLiteral("3000 ms"));
}

}  // namespace
}  // namespace MainWindowTests
