// The keyframe panels answering the timeline view itself: the user clicks
// the clip on the timeline and opens one of its key frame points; the panel
// moves the playhead there and opens the key on the player's scene.
// Removing the points on the timeline removes the panel's envelope.
#include "KeyframeEditorBench.h"

#include "../AnimationControlEditor.h"
#include "../ZoomControlEditor.h"

#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/Items/TransformationEnvelopeDecoration.h>
#include <view/Timeline/TimelineGraphicsView.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <logic/Ruler/Controller.h>

#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>

#include <QtTest/QSignalSpy>

namespace {

using namespace SceneEditorTests;
using Decoration = TimelineScene::TransformationEnvelopeDecoration;

// What differs between the two panels: their envelope, the decoration that
// shows it and the scene's request that opens their tool.
struct ZoomPanel {
    using Panel = ZoomControlEditor;
    static const TransformationEnvelope* envelope(const Timeline::Clip* clip) { return clip->cropEnvelope; }
    static void give(Timeline::Clip& clip, TransformationEnvelope* envelope) { clip.cropEnvelope = envelope; }
    static Decoration* decoration(TimelineScene& scene) { return scene.cropEnvelopeDecoration(); }
    static constexpr auto request = &TimelineScene::panAndZoomRequested;
};

struct AnimationPanel {
    using Panel = AnimationControlEditor;
    static const TransformationEnvelope* envelope(const Timeline::Clip* clip) { return clip->moveEnvelope; }
    static void give(Timeline::Clip& clip, TransformationEnvelope* envelope) { clip.moveEnvelope = envelope; }
    static Decoration* decoration(TimelineScene& scene) { return scene.moveEnvelopeDecoration(); }
    static constexpr auto request = &TimelineScene::animationRequested;
};

template <class Kind>
class TimelineKeyChoiceTest : public KeyframeEditorBench<typename Kind::Panel> {
public:
    TimelineKeyChoiceTest() {
        widget.resize(900, 400);
        widget.show();
        widget.setTimeline(this->bench.timeline);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // About 2 s of clip over 400 pixels.
        scene().setScaleFactor(5);
        TestSupport::settle();
    }
    ~TimelineKeyChoiceTest() override { widget.setTimeline(nullptr); }

    TimelineScene& scene() { return *widget.timelineScene(); }
    TimelineGraphicsView& view() { return *static_cast<TimelineGraphicsView*>(scene().views().front()); }
    QPoint viewportPoint(const QPointF& scenePoint) { return view().mapFromScene(scenePoint); }

    // A click on the clip on the timeline, as the user chooses a clip.
    void clickClip(const Timeline::Clip* clip) {
        TimelineScene::ClipItem* item = scene().clipItem(clip);
        ASSERT_NE(item, nullptr);
        view().ensureVisible(item, 0, 0);
        QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier,
                          viewportPoint(item->sceneBoundingRect().center()));
        TestSupport::settle();
    }
    TimelineScene::HandleItem* handle(std::size_t index) {
        const auto& handles = Kind::decoration(scene())->handles();
        return index < handles.size() ? handles.at(index).data() : nullptr;
    }

    Ruler::Controller rulers;
    TimelineWidget widget{nullptr};
};

using Kinds = testing::Types<ZoomPanel, AnimationPanel>;
TYPED_TEST_SUITE(TimelineKeyChoiceTest, Kinds);

TYPED_TEST(TimelineKeyChoiceTest, AnOpenedPointMovesThePlayheadAndOpensTheKey) {
    const Timeline::Clip* clip = this->bench.video;
    this->panel.activityAction()->setChecked(true);
    this->clickClip(clip);
    ASSERT_TRUE(this->panel.editor());
    ASSERT_EQ(this->panel.editor()->clips, (ToolTests::Clips{clip})) << "the click chose the clip";

    const long long start = this->timing(clip).timestamp;
    const QTransform half(0.5, 0, 0, 0.5, 0.25, 0.25);
    const std::vector<Key> keys = {key(this->panel.position2step(start + 200)),
                                   key(this->panel.position2step(start + 1200), half)};
    this->bench.changeClip(clip, [&](Timeline::Clip& edited) { TypeParam::give(edited, envelopeOf(keys)); });
    this->seek(start + 50);
    ASSERT_NE(this->handle(1), nullptr) << "the timeline shows the keys of the chosen clip";

    QSignalSpy opened(&this->scene(), TypeParam::request);
    // The handle's "Edit point" command.
    TypeParam::decoration(this->scene())->editPoint(this->handle(1));
    TestSupport::settle();
    EXPECT_EQ(opened.count(), 1) << "the timeline asks for the tool";
    EXPECT_EQ(this->playhead(), start + 1200) << "the playhead goes to the key";
    ASSERT_TRUE(this->panel.editedKey());
    EXPECT_EQ(*this->panel.editedKey(), 1u);
    ASSERT_NE(this->handle(1), nullptr);
    EXPECT_TRUE(this->handle(1)->isActive()) << "the timeline marks the opened key";
    EXPECT_FALSE(this->handle(0)->isActive());
    EXPECT_TRUE(this->panel.sceneEditor().sceneClient()->isInUse()) << "the key is shown on the player's scene";

    // The key's value, read back from the scene, is the key's own.
    this->panel.apply();
    TestSupport::settle();
    const TransformationEnvelope* envelope = TypeParam::envelope(clip);
    ASSERT_NE(envelope, nullptr);
    ASSERT_EQ(envelope->keyValues().size(), 2u);
    EXPECT_TRUE(qFuzzyCompare(envelope->keyValues()[1].value.matrix.toQTransform(), half));

    // A move of the playhead leaves the key, and the timeline unmarks it.
    this->seek(start + 600);
    EXPECT_FALSE(this->panel.editedKey());
    EXPECT_FALSE(this->handle(1)->isActive());
}

TYPED_TEST(TimelineKeyChoiceTest, RemovingThePointsOnTheTimelineRemovesTheEnvelope) {
    const Timeline::Clip* clip = this->bench.video;
    this->panel.activityAction()->setChecked(true);
    this->clickClip(clip);
    const long long start = this->timing(clip).timestamp;
    const std::vector<Key> keys = {key(this->panel.position2step(start + 200)),
                                   key(this->panel.position2step(start + 1200), QTransform::fromScale(2, 2))};
    this->bench.changeClip(clip, [&](Timeline::Clip& edited) { TypeParam::give(edited, envelopeOf(keys)); });
    ASSERT_NE(TypeParam::envelope(clip), nullptr);
    const int steps = this->bench.undoSteps();

    TypeParam::decoration(this->scene())->clearPoints();
    TestSupport::settle();
    EXPECT_EQ(TypeParam::envelope(clip), nullptr);
    EXPECT_EQ(this->bench.undoSteps(), steps + 1) << "one step to undo";
}

}  // namespace
