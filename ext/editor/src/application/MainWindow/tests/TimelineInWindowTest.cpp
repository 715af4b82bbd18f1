// The timeline as the user meets it in the window: a chosen transition box
// and the edit strip, and the arrow keys after a click.
#include "MainWindowFixture.h"
#include "OverlayMaker.h"

#include <dialogs/TransitionSettingsDialog.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/Items/TrackHeaderItem.h>
#include <view/Timeline/Items/TransitionItem.h>
#include <view/Timeline/Items/VideoClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>

#include <interface/PubSub/Publisher.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>

#include <EventLoop.h>
#include <ModalAnswer.h>

#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <set>
#include <utility>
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

TEST_F(TimelineInWindowTest, ARectangleFromAnyEmptyRowSelectsTheClipsItCrosses) {
    addClip(clip(2));
    addClip(clip(2));
    addClip(clip(2));
    ASSERT_EQ(mainClips().size(), 3u);
    const std::vector<const Timeline::Clip*> clips = mainClips();
    const Timeline::Clip* first = clips[0];
    const Timeline::Clip* second = clips[1];
    const Timeline::Clip* moved = clips[2];
    OverlayMaker maker;
    maker.overlay(timeline(), moved, first, 1000);
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const auto timing = timeline()->clips.find(moved);
        return timing != timeline()->clips.end() && timing->second.track == TrackTypes::OverlayVideo &&
               scene().clipItem(moved) && scene().clipItem(moved)->timing().track == TrackTypes::OverlayVideo;
    }));
    TestSupport::settle();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::activeWindow() == window.get(); }));
    view().horizontalScrollBar()->setValue(0);
    view().verticalScrollBar()->setValue(view().verticalScrollBar()->minimum());
    TestSupport::settle();

    const QRectF mainRow = scene().clipItem(first)->sceneBoundingRect();
    const QRectF overlayRow = scene().clipItem(moved)->sceneBoundingRect();
    const QRectF titleRow = scene().trackInfo(TrackTypes::Titles).header->sceneBoundingRect();
    qreal lowest = mainRow.bottom();
    for (const auto& entry : timeline()->clips)
        lowest = std::max(lowest, scene().clipItem(entry.first)->sceneBoundingRect().bottom());
    // Each band runs from 600 ms (inside the first main clip) to 3300 ms
    // (inside the second) and crosses the overlay, from 1000 to 3000 ms.
    // The clips it crosses come chosen with their own sound.
    std::set<const Timeline::Clip*> crossed = {first, second, moved};
    for (const auto& [clip, link] : timeline()->links)
        if (crossed.count(link.master) && timeline()->clips.at(clip).track == TrackTypes::LinkedAudio)
            crossed.insert(clip);
    ASSERT_EQ(crossed.size(), 6u);
    const struct {
        const char* name;
        QPointF press;
        QPointF release;
    } rows[] = {
        {"from the empty title row down over the main clips", QPointF(600, titleRow.center().y()),
         QPointF(3300, mainRow.center().y())},
        {"from the overlay row's empty end down", QPointF(3300, overlayRow.center().y()), QPointF(600, mainRow.center().y())},
        {"from below the tracks' clips up to the overlay", QPointF(600, lowest + 4), QPointF(3300, overlayRow.center().y())},
        {"from the title row beyond every clip back over the main clips", QPointF(9000, titleRow.center().y()),
         QPointF(600, mainRow.center().y())},
    };
    for (const auto& row : rows) {
        // Nothing chosen to start with.
        QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier,
                          view().mapFromScene(QPointF(5000, lowest + 4)));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.empty(); })) << row.name;

        // The pointer moves over the window as a user moves it.
        view().ensureVisible(QRectF(row.press, QSizeF(1, 1)), 0, 10);
        TestSupport::settle();
        QWidget* viewport = view().viewport();
        const QPoint press = view().mapFromScene(row.press);
        ASSERT_TRUE(viewport->rect().contains(press)) << row.name;
        EXPECT_EQ(dynamic_cast<TimelineScene::ClipItem*>(scene().itemAt(row.press, view().transform())), nullptr)
            << row.name << ": the band starts on no clip";
        QWindow* shown = window->windowHandle();
        const QPoint from = viewport->mapTo(window.get(), press);
        const QPoint to = viewport->mapTo(window.get(), view().mapFromScene(row.release));
        QTest::mousePress(shown, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(shown, from + (to - from) * step / 8);
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items == crossed; }))
            << row.name << ": during the drag " << timeline()->selection->items.size() << " selected";
        QTest::mouseRelease(shown, Qt::LeftButton, Qt::NoModifier, to);
        TestSupport::settle();
        EXPECT_EQ(timeline()->selection->items, crossed) << row.name << ": after the release";
        for (const Timeline::Clip* clip : crossed)
            EXPECT_TRUE(scene().clipItem(clip)->isSelected()) << row.name;
        EXPECT_FALSE(scene().rubberBandItem()->isVisible()) << row.name;
    }
}

}  // namespace
}  // namespace MainWindowTests
