// The keyframe session that both keyframe panels share, over each panel's
// own envelope: steps and times, the requests that choose the edited key,
// the return of the playhead when playback starts, and when a reload keeps
// the scene.
#include "KeyframeEditorBench.h"

#include "../AnimationControlEditor.h"
#include "../ZoomControlEditor.h"

#include <stagetools/Items/MovableItem.h>
#include <scenebase/Transforms.h>

#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace SceneEditorTests;
using namespace std::chrono_literals;

struct PanZoom {
    using Panel = ZoomControlEditor;
    static const TransformationEnvelope* of(const Timeline::Clip* clip) { return clip->cropEnvelope; }
    static void set(Timeline::Clip& clip, const TransformationEnvelope* envelope) { clip.cropEnvelope = envelope; }
};

struct Moves {
    using Panel = AnimationControlEditor;
    static const TransformationEnvelope* of(const Timeline::Clip* clip) { return clip->moveEnvelope; }
    static void set(Timeline::Clip& clip, const TransformationEnvelope* envelope) { clip.moveEnvelope = envelope; }
};

template <class Kind>
class KeyframeSessionTest : public KeyframeEditorBench<typename Kind::Panel> {
public:
    const TransformationEnvelope* envelope() const { return Kind::of(this->bench.video); }

    void giveKeys(const std::vector<Key>& keys) {
        this->bench.changeClip(this->bench.video, [&](Timeline::Clip& clip) { Kind::set(clip, envelopeOf(keys)); });
    }

    // The item that shows the edited key: the one the panel highlights.
    MovableItem* edited() const {
        for (QGraphicsItem* item : this->helper.scene()->items())
            if (auto* movable = dynamic_cast<MovableItem*>(item);
                movable && movable->isVisible() && movable->isHighlighted())
                return movable;
        return nullptr;
    }

    // Chooses the key on the timeline and lets the session load it.
    void choose(std::size_t index) {
        this->points.select(envelope(), index);
        TestSupport::settle();
    }

    // Opens the panel on the clip with the keys and edits one of them; the
    // item that shows it.
    QPointer<MovableItem> editKey(const std::vector<Key>& keys, std::size_t index) {
        giveKeys(keys);
        this->open();
        choose(index);
        return edited();
    }

    long long at(std::size_t index) const { return this->panel.step2position(envelope()->keyValues()[index].step); }
};

using Kinds = testing::Types<PanZoom, Moves>;
TYPED_TEST_SUITE(KeyframeSessionTest, Kinds);

TYPED_TEST(KeyframeSessionTest, StepsAndTimesMapBothWays) {
    auto& panel = this->panel;
    EXPECT_DOUBLE_EQ(panel.position2step(500), -1.0) << "without a clip";
    EXPECT_EQ(panel.step2position(0.5), -1);
    this->open();
    const Timeline::ClipTiming& timing = this->timing(this->bench.video);
    ASSERT_GT(timing.sourceDuration, 0);
    EXPECT_DOUBLE_EQ(panel.minimumKeyDistance(), 10.0 / timing.sourceDuration);
    for (long long t : {0LL, 1LL, 7LL, 333LL, 999LL, 1000LL, 1001LL, timing.duration - 1, timing.duration}) {
        const long long onTimeline = timing.timestamp + t;
        EXPECT_EQ(panel.step2position(panel.position2step(onTimeline)), onTimeline) << t;
    }
    EXPECT_DOUBLE_EQ(panel.position2step(timing.timestamp - timing.sourcePosition), 0.0);
    EXPECT_DOUBLE_EQ(panel.position2step(timing.timestamp - timing.sourcePosition + timing.sourceDuration), 1.0);
}

TYPED_TEST(KeyframeSessionTest, OnlyARequestForAKeyOfTheClipsEnvelopeChoosesIt) {
    this->giveKeys({key(0.1), key(0.6, QTransform::fromScale(2, 2))});
    this->open();
    this->seek(100);
    TransformationEnvelope other;
    other.addKeyValue(key(0.1));
    other.addKeyValue(key(0.6));
    struct Row {
        const char* name;
        const TransformationEnvelope* envelope;
        std::size_t index;
    };
    const Row ignored[] = {
        {"no envelope", nullptr, 0},
        {"another clip's envelope", &other, 1},
        {"an index at the key count", this->envelope(), 2},
        {"an index beyond it", this->envelope(), 7},
    };
    for (const Row& row : ignored) {
        this->points.select(row.envelope, row.index);
        TestSupport::settle();
        EXPECT_EQ(this->playhead(), 100) << row.name;
        EXPECT_FALSE(this->panel.editedKey()) << row.name;
        EXPECT_EQ(this->edited(), nullptr) << row.name;
    }

    this->choose(1);
    EXPECT_EQ(this->playhead(), this->at(1)) << "the playhead goes to the key";
    ASSERT_TRUE(this->panel.editedKey());
    EXPECT_EQ(*this->panel.editedKey(), 1u);
    ASSERT_NE(this->edited(), nullptr) << "the scene shows the key";
    EXPECT_TRUE(this->helper.scene()->items().size() > 0);

    // A request for another envelope while a key is edited changes nothing.
    this->points.select(&other, 0);
    TestSupport::settle();
    ASSERT_TRUE(this->panel.editedKey());
    EXPECT_EQ(*this->panel.editedKey(), 1u);
}

TYPED_TEST(KeyframeSessionTest, AKeyAddedBeforeTheEditedOneEndsTheEditing) {
    const double padding = 0.25;
    this->helper.setViewPadding(padding);
    this->giveKeys({key(0.1), key(0.6, QTransform::fromScale(2, 2))});
    this->open();
    this->choose(1);
    ASSERT_NE(this->edited(), nullptr);
    EXPECT_DOUBLE_EQ(this->helper.viewPadding(), 0.1) << "held while the key is edited";
    this->points.heard.clear();
    std::vector<Key> keys(this->envelope()->keyValues().begin(), this->envelope()->keyValues().end());
    keys.insert(keys.begin(), key(0.05, QTransform::fromTranslate(0.1, 0)));
    this->giveKeys(keys);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !this->panel.editedKey(); }, 5s))
        << "another key lies under the index now";
    EXPECT_EQ(this->edited(), nullptr);
    EXPECT_DOUBLE_EQ(this->helper.viewPadding(), padding) << "the padding comes back";
    EXPECT_FALSE(this->panel.sceneEditor().sceneClient()->isInUse()) << "the scene is given back";
    ASSERT_FALSE(this->points.heard.empty());
    EXPECT_EQ(this->points.heard.back(),
              std::make_pair(static_cast<const TransformationEnvelope*>(nullptr), std::size_t{0}))
        << "the timeline marks no point";
}

TYPED_TEST(KeyframeSessionTest, AMoveOfThePlayheadEndsTheEditing) {
    this->giveKeys({key(0.1), key(0.6)});
    this->open();
    this->choose(0);
    ASSERT_NE(this->edited(), nullptr);
    this->seek(this->at(0) + 200);
    EXPECT_FALSE(this->panel.editedKey());
    EXPECT_EQ(this->edited(), nullptr);
}

TYPED_TEST(KeyframeSessionTest, StartingPlaybackReplaysTheMoveIntoAChangedKey) {
    const QTransform moved = QTransform::fromScale(2, 2);
    struct Row {
        const char* name;
        std::vector<Key> keys;
        std::size_t edited;
        // The key the playhead goes to, or none.
        int from;
    };
    const Row rows[] = {
        {"the first key", {key(0.1), key(0.6, moved)}, 0, -1},
        {"a key like the one before", {key(0.1, moved), key(0.6, moved)}, 1, -1},
        {"a key of another opacity only", {key(0.1), key(0.6, QTransform(), 40)}, 1, 0},
        {"a key of another placement", {key(0.1), key(0.6, moved)}, 1, 0},
        {"the last of three", {key(0.1), key(0.3), key(0.6, moved)}, 2, 1},
    };
    this->open();
    for (const Row& row : rows) {
        this->giveKeys(row.keys);
        this->choose(row.edited);
        ASSERT_TRUE(this->panel.editedKey()) << row.name;
        const long long before = this->playhead();
        ASSERT_EQ(before, this->at(row.edited)) << row.name;
        this->player.start();
        ASSERT_TRUE(this->panel.playbackTracker().playing()) << row.name;
        // Read at once: the player moves on from there.
        const long long after = this->playhead();
        this->player.stop();
        TestSupport::settle();
        if (row.from < 0) {
            EXPECT_EQ(after, before) << row.name;
        } else {
            EXPECT_EQ(after, this->at(static_cast<std::size_t>(row.from))) << row.name;
            EXPECT_FALSE(this->panel.editedKey()) << row.name << ": the move ends the editing";
        }
        this->seek(0);
    }
}

TYPED_TEST(KeyframeSessionTest, AReloadThatEchoesTheOwnApplyKeepsTheScene) {
    QPointer<MovableItem> item = this->editKey({key(0.1), key(0.6)}, 1);
    ASSERT_FALSE(item.isNull());
    EXPECT_TRUE(this->panel.hasSignificantChanges()) << "nothing applied yet";

    // The user drags the picture or frame.
    this->showView();
    TestSupport::settle();
    this->drag(this->view.mapFromScene(item->sceneBoundingRect().center()), QPoint(6, 3), 4);
    ASSERT_TRUE(this->applyScheduled());
    ASSERT_TRUE(this->waitForApplies());
    ASSERT_TRUE(this->panel.editedKey());
    EXPECT_EQ(this->edited(), item.data()) << "the reload keeps the items";
    EXPECT_TRUE(item->isSelected()) << "and what the user holds";
    EXPECT_FALSE(this->panel.hasSignificantChanges());
    const QTransform stored = this->envelope()->keyValues()[1].value.matrix.toQTransform();
    EXPECT_FALSE(qFuzzyCompare(stored, QTransform())) << "the key took the new placement";
    EXPECT_EQ(this->envelope()->keyValues().size(), 2u);

    // The same key changed elsewhere is loaded into a new scene.
    std::vector<Key> keys(this->envelope()->keyValues().begin(), this->envelope()->keyValues().end());
    keys[1].value.matrix = Types::Transform::fromQTransform(QTransform::fromTranslate(0.05, 0.05));
    this->giveKeys(keys);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return item.isNull(); }, 5s)) << "the old items go";
    EXPECT_NE(this->edited(), nullptr);
    EXPECT_TRUE(this->panel.editedKey());
}

TYPED_TEST(KeyframeSessionTest, AClearRequestForTheClipsEnvelopeRemovesIt) {
    this->giveKeys({key(0.1), key(0.6)});
    this->open();
    TransformationEnvelope other;
    this->points.clear(&other);
    EXPECT_NE(this->envelope(), nullptr) << "another envelope's points";
    this->points.clear(this->envelope());
    EXPECT_EQ(this->envelope(), nullptr);
}

TYPED_TEST(KeyframeSessionTest, OnlyAnotherSceneRectangleOrKeyPlacementRebuildsTheScene) {
    QPointer<MovableItem> item = this->editKey({key(0.1), key(0.6)}, 1);
    ASSERT_FALSE(item.isNull());
    this->panel.apply();
    TestSupport::settle();
    ASSERT_EQ(this->edited(), item.data()) << "the echo of the own apply";
    EXPECT_FALSE(this->panel.hasSignificantChanges());

    // Another opacity of the key is not compared.
    std::vector<Key> keys(this->envelope()->keyValues().begin(), this->envelope()->keyValues().end());
    keys[1].value.opacity = 40;
    this->giveKeys(keys);
    TestSupport::settle();
    EXPECT_EQ(this->edited(), item.data()) << "an opacity change keeps the items";
    EXPECT_FALSE(this->panel.hasSignificantChanges());

    struct Row {
        const char* name;
        QRectF rect;
        bool significant;
    };
    const QRectF rect = this->helper.scene()->sceneRect();
    const Row rows[] = {
        {"moved right", rect.translated(1, 0), true},
        {"moved down", rect.translated(0, 1), true},
        {"wider", rect.adjusted(0, 0, 1, 0), true},
        {"higher", rect.adjusted(0, 0, 0, 1), true},
        {"within the tolerance", rect.adjusted(0, 0, rect.width() * 1e-14, 0), false},
    };
    for (const Row& row : rows) {
        QSignalBlocker quiet(this->helper.scene());
        this->helper.scene()->setSceneRect(row.rect);
        EXPECT_EQ(this->panel.hasSignificantChanges(), row.significant) << row.name;
        this->helper.scene()->setSceneRect(rect);
    }
}

// Whatever leaves the edited key gives the scene and the padding back and
// tells the timeline that no point is edited.
TYPED_TEST(KeyframeSessionTest, LeavingTheKeyGivesTheSceneBackAndUnmarksThePoint) {
    const double padding = 0.25;
    this->helper.setViewPadding(padding);
    struct Row {
        const char* name;
        std::function<void()> leave;
    };
    std::unique_ptr<ExclusiveClient> other;
    const Row rows[] = {
        {"the key removed", [&] { this->giveKeys({key(0.1)}); }},
        {"the envelope removed", [&] { this->bench.changeClip(this->bench.video, [](Timeline::Clip& clip) {
                                           TypeParam::set(clip, nullptr);
                                       }); }},
        {"the scene taken by another client",
         [&] {
             other = std::make_unique<ExclusiveClient>(&this->helper);
             other->use();
         }},
        {"the tool switched off", [&] { this->panel.activityAction()->setChecked(false); }},
    };
    for (const Row& row : rows) {
        other.reset();
        this->panel.activityAction()->setChecked(false);
        ASSERT_NE(this->editKey({key(0.1), key(0.6, QTransform::fromScale(2, 2))}, 1).data(), nullptr) << row.name;
        ASSERT_DOUBLE_EQ(this->helper.viewPadding(), 0.1) << row.name;
        this->points.heard.clear();
        row.leave();
        TestSupport::settle();
        EXPECT_FALSE(this->panel.editedKey()) << row.name;
        EXPECT_EQ(this->edited(), nullptr) << row.name;
        EXPECT_DOUBLE_EQ(this->helper.viewPadding(), padding) << row.name;
        EXPECT_FALSE(this->panel.sceneEditor().sceneClient()->isInUse()) << row.name;
        ASSERT_FALSE(this->points.heard.empty()) << row.name;
        EXPECT_EQ(this->points.heard.back(),
                  std::make_pair(static_cast<const TransformationEnvelope*>(nullptr), std::size_t{0}))
            << row.name;
    }
    other.reset();

    // Without an edited key a reset tells nothing and an apply changes nothing.
    this->panel.activityAction()->setChecked(false);
    this->giveKeys({key(0.1), key(0.6)});
    this->open();
    const TransformationEnvelope* before = this->envelope();
    this->points.heard.clear();
    this->panel.reset();
    this->panel.apply();
    TestSupport::settle();
    EXPECT_TRUE(this->points.heard.empty());
    EXPECT_EQ(this->envelope(), before);
}

}  // namespace
