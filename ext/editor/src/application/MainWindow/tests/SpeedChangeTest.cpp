// A clip's speed set in its general settings, as the user types it, and
// what follows it: the callout linked to the clip stays on the timeline
// where the user can click it, and the slow-motion tool shows the speed.
#include "MainWindowFixture.h"

#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

namespace MainWindowTests {
namespace {

class SpeedChangeTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        addClip(clip(6));
        ASSERT_TRUE(lengthBecomes(6000));
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video)
                video = clip;
        ASSERT_NE(video, nullptr);
    }

    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
    TimelineScene* timelineScene() const { return child<TimelineWidget>("timeline")->timelineScene(); }

    void select(const Timeline::Clip* clip) {
        clickClip(clip);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(clip) == 1; }));
    }

    // A stock callout dropped on the title track four seconds into the video.
    void addCallout() {
        callout = addStockOverlay([](const Overlay::Preset& preset) { return preset.type == 2; }, 4000);
        ASSERT_NE(callout, nullptr);
        const auto link = timeline()->links.find(callout);
        ASSERT_NE(link, timeline()->links.end());
        ASSERT_EQ(link->second.master, video) << "the callout follows the clip under it";
    }

    // The speed typed into the selected video's general settings.
    void typeSpeed(const char* typed) {
        select(video);
        if (HasFatalFailure())
            return;
        QToolButton* edit = child<EditPanel>("editPanel")->findChild<QToolButton*>(QStringLiteral("editButton"));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return edit->isEnabled(); }));
        QTest::mouseClick(edit, Qt::LeftButton);
        QDoubleSpinBox* box = nullptr;
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            for (QDoubleSpinBox* candidate : workspace()->findChildren<QDoubleSpinBox*>(QStringLiteral("speedSpinBox")))
                if (candidate->isVisible() && candidate->isEnabled())
                    box = candidate;
            return box != nullptr;
        }));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        QTest::keyClick(box, Qt::Key_Enter);
        TestSupport::settle();
    }

    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* callout = nullptr;
};

TEST_F(SpeedChangeTest, ALinkedCalloutStaysOnTheTimelineWhereItIsClickedAfterTheClipIsMadeFaster) {
    addCallout();
    if (HasFatalFailure())
        return;
    typeSpeed("2");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(video).duration == 3000; }));
    ASSERT_EQ(timeline()->clips.count(callout), 1u) << "the callout is still in the project";
    TestSupport::settle();

    TimelineScene* scene = timelineScene();
    TimelineScene::ClipItem* item = scene->clipItem(callout);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_GT(item->sceneBoundingRect().width(), 1.0);
    // Where the model puts it: after the video's start by the link's offset.
    const TimelineScene::ClipItem* master = scene->clipItem(video);
    ASSERT_NE(master, nullptr);
    EXPECT_GT(item->sceneBoundingRect().left(), master->sceneBoundingRect().left());
    EXPECT_LT(item->sceneBoundingRect().left(), master->sceneBoundingRect().right());
    select(callout);
}

TEST_F(SpeedChangeTest, TheSlowMotionToolShowsTheSpeedOfAFasterClip) {
    typeSpeed("2");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(video).duration == 3000; }));
    workspace()->toolActions().value(Tool::SlowMotion)->trigger();
    QSlider* speed = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        speed = workspace()->findChild<QSlider*>(QStringLiteral("speed"));
        return speed && speed->isVisible();
    }));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return speed->value() == 200; })) << speed->value();
    bool labelled = false;
    for (const QLabel* label : speed->parentWidget()->findChildren<QLabel*>())
        labelled = labelled || label->text() == QLatin1String("200%");
    EXPECT_TRUE(labelled) << "the value reads 200%";
}

}  // namespace
}  // namespace MainWindowTests
