// The timeline as the user meets it in the window: a chosen transition box
// and the edit strip, and the arrow keys after a click.
#include "MainWindowFixture.h"

#include <dialogs/TransitionSettingsDialog.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/Items/TransitionItem.h>
#include <view/Timeline/Items/VideoClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>

#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <EventLoop.h>
#include <ModalAnswer.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>

#include <vector>

namespace MainWindowTests {
namespace {

class TimelineInWindowTest : public MainWindowFixture {
protected:
    TimelineScene& scene() const { return *child<TimelineWidget>("timeline")->timelineScene(); }
    QGraphicsView& view() const { return *scene().views().front(); }
    // The main track's clips by start.
    std::vector<const Timeline::Clip*> mainClips() const {
        std::vector<const Timeline::Clip*> clips;
        for (const auto& entry : timeline()->trackTiming(TrackTypes::MainVideo))
            clips.push_back(entry.second);
        return clips;
    }
    // Two generated clips on the main track.
    void addTwoClips() {
        addClip(clip(2));
        addClip(clip(2));
        ASSERT_EQ(mainClips().size(), 2u);
    }
};

TEST_F(TimelineInWindowTest, AChosenTransitionTurnsTheInspectorOnAndEditOpensItsSettings) {
    addTwoClips();
    if (HasFatalFailure())
        return;
    const Timeline::Clip* first = mainClips().front();
    Timeline::TransitionAddRequest request(timeline());
    request.clip = first;
    request.transition = new Transition::Object(Transition::Id::Crossfade);
    request.halfDuration = 500;
    PubSub::publish(request);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return first->transition != nullptr; }));
    TestSupport::settle();
    auto* edit = child<QAbstractButton>("editButton");
    ASSERT_NE(edit, nullptr);

    // The box on the first clip's end, chosen alone: no clip is selected.
    auto* box = static_cast<TimelineScene::VideoClipItem*>(scene().clipItem(first))->transitionItem();
    ASSERT_NE(box, nullptr);
    view().ensureVisible(box, 0, 0);
    const QRectF bounds = box->sceneBoundingRect();
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier,
                      view().mapFromScene(bounds.center() - QPointF(bounds.width() / 4, 0)));
    TestSupport::settle();
    ASSERT_TRUE(box->isSelected());
    EXPECT_TRUE(timeline()->selection->items.empty());
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return edit->isEnabled(); })) << "the inspector is on";

    bool inspected = false;
    QPointer<QTimer> answer = whenModal<TransitionSettingsDialog>([&](TransitionSettingsDialog& dialog) {
        inspected = true;
        dialog.reject();
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    TestSupport::settle();
    delete answer.data();
    EXPECT_TRUE(inspected) << "edit opens the transition's settings";
}

TEST_F(TimelineInWindowTest, AfterAClickOnAClipTheArrowsStepToItsNeighbours) {
    addTwoClips();
    if (HasFatalFailure())
        return;
    const std::vector<const Timeline::Clip*> clips = mainClips();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == window.get(); }));

    clickClip(clips.front());
    ASSERT_EQ(timeline()->selection->items.count(clips.front()), 1u);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        return timeline()->selection->items.count(clips.back()) == 1 &&
               timeline()->selection->items.count(clips.front()) == 0;
    })) << "Right selects the next clip";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(clips.front()) == 1; }))
        << "Left goes back";
}

}  // namespace
}  // namespace MainWindowTests
