// A clip's adjustments, listed in order, and the popup that takes one off
// in one undoable change.
#include "ToolTestBench.h"

#include "../ClipAdjustmentsEditor.h"

#include <interface/Effect/Id.h>
#include <interface/Effect/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Clip.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

using namespace ToolTests;

const QStringList LISTED = {QStringLiteral("First effect"), QStringLiteral("Second effect"),
                            QStringLiteral("Speed: 0.50"), QStringLiteral("Normalization"),
                            QStringLiteral("Reversed")};

Effect::Object* effect(const std::string& id, const std::string& uniqueId, const std::string& tag) {
    auto* made = new Effect::Object(id, uniqueId);
    made->tag = tag;
    return made;
}

// The rows the popup shows once the rows it replaced have gone.
QStringList shownRows(ClipAdjustmentsEditor* popup) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (QLabel* label : popup->findChildren<QLabel*>(QStringLiteral("adjustmentLabel")))
        shown << label->text();
    return shown;
}

// The visible popup among the top-level widgets, if any.
ClipAdjustmentsEditor* shownPopup() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ClipAdjustmentsEditor*>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

class ClipAdjustmentsEditorTest : public testing::Test {
public:
    // The video clip with two effects around a picture-in-picture one, at
    // half speed, normalized and reversed.
    void adjust() {
        for (const char* id : {"test-first", "test-pip", "test-second"})
            bench.knowEffect(id);
        bench.changeClip(bench.video, [](Timeline::Clip& clip) {
            clip.effects = {effect("test-first", "test-first", "First effect"),
                            effect("test-pip", Effect::Group::GroupPip, "Picture in picture"),
                            effect("test-second", "test-second", "Second effect")};
            clip.volumeNormalize = true;
        });
        bench.requester.edit(bench.timeline, [this](Timeline::Object& timeline) {
            Timeline::ClipTiming& timing = timeline.clips.find(bench.video)->second;
            timing.sourceDuration = 2 * bench.video->sourceDuration;
            timing.reversed = true;
        });
    }

    Bench bench;
};

TEST_F(ClipAdjustmentsEditorTest, APlainClipHasNone) {
    EXPECT_TRUE(ClipAdjustmentsEditor::adjustments(bench.video).isEmpty());
    EXPECT_TRUE(ClipAdjustmentsEditor::adjustments(bench.audio).isEmpty());
    EXPECT_TRUE(ClipAdjustmentsEditor::adjustments(nullptr).isEmpty());
}

TEST_F(ClipAdjustmentsEditorTest, TheAdjustmentsAreListedInOrder) {
    adjust();
    EXPECT_EQ(ClipAdjustmentsEditor::adjustments(bench.video), LISTED);
}

TEST_F(ClipAdjustmentsEditorTest, ThePopupShowsTheListAtThePosition) {
    adjust();
    ClipAdjustmentsEditor::showAdjustments(bench.video, QPoint(120, 80));
    ClipAdjustmentsEditor* popup = shownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->pos(), QPoint(120, 80));
    EXPECT_EQ(shownRows(popup), LISTED);
    QPointer<ClipAdjustmentsEditor> watched(popup);
    popup->close();
    TestSupport::settle();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()) << "a closed popup goes";
}

TEST_F(ClipAdjustmentsEditorTest, RemovingTheLastEntryClosesThePopup) {
    bench.changeClip(bench.video, [](Timeline::Clip& clip) { clip.volumeNormalize = true; });
    ClipAdjustmentsEditor::showAdjustments(bench.video, QPoint(40, 40));
    QPointer<ClipAdjustmentsEditor> popup(shownPopup());
    ASSERT_FALSE(popup.isNull());
    ASSERT_EQ(shownRows(popup), QStringList{QStringLiteral("Normalization")});

    QTest::mouseClick(popup->findChild<QToolButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
    EXPECT_TRUE(ClipAdjustmentsEditor::adjustments(bench.video).isEmpty());
    EXPECT_EQ(shownPopup(), nullptr) << "no empty box stays on screen";
    TestSupport::settle();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

TEST_F(ClipAdjustmentsEditorTest, AClipWithoutAdjustmentsShowsNoPopup) {
    ClipAdjustmentsEditor::showAdjustments(bench.video, QPoint(40, 40));
    EXPECT_EQ(shownPopup(), nullptr);
}

class RemoveTest : public ClipAdjustmentsEditorTest, public testing::WithParamInterface<int> {};

TEST_P(RemoveTest, RemovingAnEntryMakesOneChangeThatUndoRestores) {
    const int row = GetParam();
    adjust();
    ClipAdjustmentsEditor popup(bench.video);
    popup.show();
    const int steps = bench.undoSteps();
    TimelineTests::Journal journal;

    ASSERT_EQ(shownRows(&popup), LISTED);
    QList<QToolButton*> buttons = popup.findChildren<QToolButton*>(QStringLiteral("removeButton"));
    ASSERT_EQ(buttons.size(), LISTED.size());
    QTest::mouseClick(buttons[row], Qt::LeftButton);

    QStringList left = LISTED;
    left.removeAt(row);
    EXPECT_EQ(ClipAdjustmentsEditor::adjustments(bench.video), left);
    EXPECT_EQ(journal.count("Changed<Clip>") + journal.count("Changed<Timeline>"), 1);
    EXPECT_EQ(bench.undoSteps(), steps + 1);
    EXPECT_EQ(shownRows(&popup), left) << "the popup follows the clip";

    bench.undo();
    EXPECT_EQ(ClipAdjustmentsEditor::adjustments(bench.video), LISTED);
}

// The stabilization setup's end of the request.
class StabilizeRequests : public PubSub::Subscriber<Timeline::ClipStabilizeRequest> {
public:
    StabilizeRequests() : PubSub::Agent("StabilizeRequests") { subscribeAll(typeid(Timeline::Clip).name()); }
    void notify(const Timeline::ClipStabilizeRequest& request) override {
        heard.push_back({request.object, request.stabilize});
    }
    std::vector<std::pair<const Timeline::Clip*, bool>> heard;
};

TEST_F(ClipAdjustmentsEditorTest, RemovingTheStabilizationAsksTheStabilizationSetup) {
    bench.changeClip(bench.video, [](Timeline::Clip& clip) { clip.stabilization = new Stabilization::Object; });
    ASSERT_EQ(ClipAdjustmentsEditor::adjustments(bench.video), QStringList{QStringLiteral("Stabilization")});
    ClipAdjustmentsEditor popup(bench.video);
    popup.show();
    ASSERT_EQ(shownRows(&popup), QStringList{QStringLiteral("Stabilization")});
    StabilizeRequests requests;

    QTest::mouseClick(popup.findChild<QToolButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
    ASSERT_EQ(requests.heard.size(), 1u);
    EXPECT_EQ(requests.heard[0].first, bench.video);
    EXPECT_FALSE(requests.heard[0].second) << "the stabilization is to go";
}

INSTANTIATE_TEST_SUITE_P(EachEntry, RemoveTest, testing::Range(0, 5));

}  // namespace
