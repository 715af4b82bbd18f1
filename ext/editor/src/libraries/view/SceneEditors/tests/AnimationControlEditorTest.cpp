// The keyframe animation panel over the real controllers: its two pages,
// the animation it starts and the effects it takes from the clip, the keys
// it adds, what clearing leaves, and the angle and opacity of the edited
// key.
#include "KeyframeEditorBench.h"

#include "../AnimationControlEditor.h"

#include <stagetools/Items/PixmapItem.h>
#include <scenebase/Transforms.h>

#include <interface/Effect/Cutaway.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Opacity.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/SideBySide.h>
#include <interface/Timeline/Clip.h>
#include <qtaids/ExclusiveClient.h>

#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace SceneEditorTests;
using namespace std::chrono_literals;

bool near(const QTransform& a, const QTransform& b, double tolerance = 1e-9) {
    const double x[] = {a.m11(), a.m12(), a.m21(), a.m22(), a.dx(), a.dy()};
    const double y[] = {b.m11(), b.m12(), b.m21(), b.m22(), b.dx(), b.dy()};
    for (int i = 0; i < 6; ++i)
        if (std::abs(x[i] - y[i]) > tolerance)
            return false;
    return true;
}

std::vector<std::string> idsOf(const Timeline::Clip* clip) {
    std::vector<std::string> ids;
    for (const Effect::Object* effect : clip->effects)
        ids.push_back(effect->id);
    return ids;
}

class AnimationControlEditorTest : public KeyframeEditorBench<AnimationControlEditor> {
public:
    AnimationControlEditorTest() {
        for (const std::string& id :
             {Effect::Id::PictureInPicture, Effect::Id::Cutaway, Effect::Id::SideBySide, Effect::Id::Opacity})
            bench.knowEffect(id);
    }

    template <class T>
    T* widget(const char* name) const {
        return panel.findChild<T*>(QLatin1String(name));
    }
    QFrame* addPage() const { return widget<QFrame>("addPage"); }
    QFrame* editPage() const { return widget<QFrame>("editPage"); }
    QFrame* editFrame() const { return widget<QFrame>("editFrame"); }
    QPushButton* addPresetButton() const { return widget<QPushButton>("addPresetButton"); }
    QPushButton* addPointButton() const { return widget<QPushButton>("addPointButton"); }
    QDoubleSpinBox* angle() const { return widget<QDoubleSpinBox>("angleSpinBox"); }
    QSlider* opacity() const { return widget<QSlider>("opacitySlider"); }

    long long duration() const { return timing(bench.video).duration; }
    double step(long long ms) const { return panel.position2step(timing(bench.video).timestamp + ms); }
    long long msOf(double s) const { return panel.step2position(s) - timing(bench.video).timestamp; }

    void giveKeys(const Timeline::Clip* clip, const std::vector<Key>& keys) {
        bench.changeClip(clip, [&](Timeline::Clip& edited) { edited.moveEnvelope = envelopeOf(keys); });
    }
    void giveEffects(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
        bench.changeClip(clip, edit);
    }
    PixmapItem* picture() const {
        for (QGraphicsItem* item : helper.scene()->items())
            if (auto* found = dynamic_cast<PixmapItem*>(item); found && found->isVisible() && found->isHighlighted())
                return found;
        return nullptr;
    }
};

TEST_F(AnimationControlEditorTest, TheFormAndItsTexts) {
    EXPECT_EQ(panel.property("headerText").toString(), QStringLiteral("Animation"));
    EXPECT_EQ(addPresetButton()->text(), QStringLiteral("Add animation"));
    EXPECT_EQ(addPointButton()->text(), QStringLiteral("Add new key frame"));
    EXPECT_EQ(addPresetButton()->property("statisticsEvent").toString(), QStringLiteral("ANIMATION_ADDED"));
    EXPECT_EQ(addPointButton()->property("statisticsEvent").toString(), QStringLiteral("ANIMATION_POINT_ADDED"));
    EXPECT_EQ(angle()->minimum(), -179.5);
    EXPECT_EQ(angle()->maximum(), 180.0);
    EXPECT_TRUE(editPage()->isHidden());
    widget<QSpinBox>("opacitySpinBox")->setValue(30);
    EXPECT_EQ(opacity()->value(), 30) << "the slider and the spin box follow each other";
    opacity()->setValue(70);
    EXPECT_EQ(widget<QSpinBox>("opacitySpinBox")->value(), 70);
}

struct PageRow {
    const char* name;
    // Milliseconds from the clip's start; no keys: no animation.
    std::vector<long long> keys;
    long long playhead;
    bool addShown;
    bool addPreset;
    bool addPoint;
};

TEST_F(AnimationControlEditorTest, ThePagesAndButtonsFollowTheAnimationAndThePlayhead) {
    open();
    const long long d = duration();
    const PageRow rows[] = {
        {"no animation, at the start", {}, 0, true, true, false},
        {"no animation, 10 ms before the end", {}, d - 10, true, true, false},
        {"no animation, 5 ms before the end", {}, d - 5, true, false, false},
        {"between keys", {200, 1200}, 700, false, false, true},
        {"20 ms after a key", {200, 1200}, 220, false, false, true},
        {"5 ms after a key", {200, 1200}, 205, false, false, false},
        {"10 ms before a key", {200, 1200}, 1190, false, false, false},
        {"on a key", {200, 1200}, 200, false, false, false},
        {"past the clip's end", {200, 1200}, d, false, false, false},
    };
    for (const PageRow& row : rows) {
        std::vector<Key> keys;
        for (long long ms : row.keys)
            keys.push_back(key(step(ms)));
        if (keys.empty())
            bench.changeClip(bench.video, [](Timeline::Clip& clip) { clip.moveEnvelope = nullptr; });
        else
            giveKeys(bench.video, keys);
        seek(timing(bench.video).timestamp + row.playhead);
        EXPECT_EQ(!addPage()->isHidden(), row.addShown) << row.name;
        EXPECT_EQ(editPage()->isHidden(), row.addShown) << row.name;
        EXPECT_EQ(addPresetButton()->isEnabled(), row.addPreset) << row.name;
        EXPECT_EQ(addPointButton()->isEnabled(), row.addPoint) << row.name;
        EXPECT_FALSE(editFrame()->isEnabled()) << row.name << ": no key is edited";
    }
    giveKeys(bench.video, {key(step(200)), key(step(1200))});
    points.select(bench.video->moveEnvelope, 0);
    TestSupport::settle();
    EXPECT_TRUE(editFrame()->isEnabled()) << "a key is edited";
    seek(timing(bench.video).timestamp + 600);
    EXPECT_FALSE(editFrame()->isEnabled()) << "the move ended it";
}

struct NewAnimationRow {
    const char* name;
    std::function<void(Timeline::Clip&)> effects;
    long long playhead;
    QTransform matrix;
    int opacity;
    std::vector<std::string> after;
    long long secondKey;
};

TEST_F(AnimationControlEditorTest, ANewAnimationStartsFromTheClipsPlacement) {
    const QTransform placed(0.4, 0, 0, 0.4, 0.1, 0.2);
    const long long d = duration();
    const NewAnimationRow rows[] = {
        {"no placement", [](Timeline::Clip&) {}, 200, QTransform(), 100, {}, 1200},
        {"2 s before the end",
         [](Timeline::Clip&) {},
         d - 2000 > 0 ? d - 2000 : 0,
         QTransform(),
         100,
         {},
         (d - 2000 > 0 ? d - 2000 : 0) + 1000},
        {"at the end's 500 ms", [](Timeline::Clip&) {}, d - 500, QTransform(), 100, {}, d},
        {"10 ms before the end", [](Timeline::Clip&) {}, d - 10, QTransform(), 100, {}, d},
        {"a picture in picture",
         [&](Timeline::Clip& clip) {
             auto* pip = new Effect::PictureInPicture;
             pip->transform = Types::Transform::fromQTransform(placed);
             clip.effects.push_back(pip);
         },
         200,
         placed,
         100,
         {Effect::Id::Cutaway},
         1200},
        {"a side by side",
         [](Timeline::Clip& clip) { clip.effects.push_back(new Effect::SideBySide); },
         200,
         QTransform(),
         100,
         {Effect::Id::Cutaway},
         1200},
        {"an opacity of 0.5",
         [](Timeline::Clip& clip) {
             auto* opacity = new Effect::Opacity;
             opacity->opacity = 0.5;
             clip.effects.push_back(opacity);
         },
         200,
         QTransform(),
         50,
         {},
         1200},
        {"both",
         [&](Timeline::Clip& clip) {
             auto* pip = new Effect::PictureInPicture;
             pip->transform = Types::Transform::fromQTransform(placed);
             clip.effects.push_back(pip);
             auto* opacity = new Effect::Opacity;
             opacity->opacity = 0.333;
             clip.effects.push_back(opacity);
         },
         200,
         placed,
         33,
         {Effect::Id::Cutaway},
         1200},
    };
    open();
    for (const NewAnimationRow& row : rows) {
        bench.changeClip(bench.video, [](Timeline::Clip& clip) {
            clip.moveEnvelope = nullptr;
            clip.effects.clear();
        });
        giveEffects(bench.video, row.effects);
        seek(timing(bench.video).timestamp + row.playhead);
        ASSERT_TRUE(addPresetButton()->isEnabled()) << row.name;
        QTest::mouseClick(addPresetButton(), Qt::LeftButton);
        TestSupport::settle();
        const TransformationEnvelope* envelope = bench.video->moveEnvelope;
        ASSERT_NE(envelope, nullptr) << row.name;
        ASSERT_EQ(envelope->keyValues().size(), 2u) << row.name;
        EXPECT_EQ(msOf(envelope->keyValues()[0].step), row.playhead) << row.name;
        EXPECT_EQ(msOf(envelope->keyValues()[1].step), row.secondKey) << row.name;
        for (const Key& k : envelope->keyValues()) {
            EXPECT_TRUE(near(k.value.matrix.toQTransform(), row.matrix)) << row.name;
            EXPECT_EQ(k.value.opacity, row.opacity) << row.name;
        }
        EXPECT_EQ(idsOf(bench.video), row.after) << row.name;
        ASSERT_TRUE(panel.editedKey()) << row.name << ": the second key is opened";
        EXPECT_EQ(*panel.editedKey(), 1u) << row.name;
        EXPECT_EQ(playhead(), panel.step2position(envelope->keyValues()[1].step)) << row.name;
        EXPECT_FALSE(addPage()->isVisibleTo(&panel)) << row.name;
    }
}

TEST_F(AnimationControlEditorTest, AKeyAddedAtThePlayheadTakesTheValueThereAndIsOpened) {
    const QTransform moved = QTransform::fromTranslate(0.5, 0.25);
    open();
    giveKeys(bench.video, {key(step(200), QTransform(), 100), key(step(1200), moved, 0)});
    seek(timing(bench.video).timestamp + 700);
    ASSERT_TRUE(addPointButton()->isEnabled());
    QTest::mouseClick(addPointButton(), Qt::LeftButton);
    TestSupport::settle();
    const auto& keys = bench.video->moveEnvelope->keyValues();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(msOf(keys[1].step), 700);
    const Transformation::Object between = keys[1].value;
    EXPECT_TRUE(near(between.matrix.toQTransform(), QTransform::fromTranslate(0.25, 0.125), 1e-6)) << "half way";
    EXPECT_EQ(between.opacity, 50);
    ASSERT_TRUE(panel.editedKey());
    EXPECT_EQ(*panel.editedKey(), 1u);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(opacity()->value(), 50) << "the key's opacity";
    EXPECT_FALSE(addPointButton()->isEnabled()) << "a key lies at the playhead now";
}

struct ClearRow {
    const char* name;
    bool overlayTrack;
    std::vector<Key> keys;
    std::vector<std::string> added;
    QTransform placement;
    double opacity;
};

TEST_F(AnimationControlEditorTest, ClearingKeepsAnOverlayVideoWhereItsFirstKeyPlacedIt) {
    ASSERT_TRUE(bench.drop("h264_aac.mp4", 5, TrackTypes::OverlayVideo));
    const Timeline::Clip* overlay = nullptr;
    for (const auto& [clip, place] : bench.timeline->clips)
        if (place.track == TrackTypes::OverlayVideo && clip->type == Timeline::Clip::Video)
            overlay = clip;
    ASSERT_NE(overlay, nullptr);
    const QTransform first(0.5, 0, 0, 0.5, 0.1, 0.1);
    const ClearRow rows[] = {
        {"opacity 100", true, {key(0.1, first), key(0.6)}, {Effect::Id::PictureInPicture}, first, 1.0},
        {"opacity 40",
         true,
         {key(0.1, first, 40), key(0.6)},
         {Effect::Id::PictureInPicture, Effect::Id::Opacity},
         first,
         0.4},
        {"no keys", true, {}, {Effect::Id::PictureInPicture}, QTransform(), 1.0},
        {"the main track", false, {key(0.1, first, 40), key(0.6)}, {}, QTransform(), 1.0},
    };
    for (const ClearRow& row : rows) {
        const Timeline::Clip* clip = row.overlayTrack ? overlay : bench.video;
        panel.activityAction()->setChecked(true);
        bench.select({clip});
        bench.changeClip(clip, [](Timeline::Clip& edited) { edited.effects.clear(); });
        giveKeys(clip, row.keys);
        ASSERT_TRUE(panel.isApplied()) << row.name;
        const int steps = bench.undoSteps();
        panel.clear();
        TestSupport::settle();
        EXPECT_EQ(clip->moveEnvelope, nullptr) << row.name;
        EXPECT_EQ(bench.undoSteps(), steps + 1) << row.name << ": one step";
        std::vector<std::string> added = idsOf(clip);
        std::sort(added.begin(), added.end());
        std::vector<std::string> expected = row.added;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected) << row.name;
        for (const Effect::Object* effect : clip->effects) {
            if (const auto* pip = dynamic_cast<const Effect::PictureInPicture*>(effect)) {
                EXPECT_TRUE(near(pip->transform.toQTransform(), row.placement)) << row.name;
            }
            if (const auto* opacity = dynamic_cast<const Effect::Opacity*>(effect)) {
                EXPECT_DOUBLE_EQ(double(opacity->opacity), row.opacity) << row.name;
            }
        }
    }
    // Without an animation there is nothing to clear.
    const int steps = bench.undoSteps();
    panel.clear();
    TestSupport::settle();
    EXPECT_EQ(bench.undoSteps(), steps);
}

TEST_F(AnimationControlEditorTest, TheAngleIsShownWithinItsRangeAndTurnsThePicture) {
    struct Row {
        double turned;
        double shown;
    };
    const Row rows[] = {{0, 0}, {45, 45}, {180, 180}, {190, -170}, {-90, -90}, {300, -60}};
    // A square frame: a turn in the frame's unit square is the turn seen.
    bench.requester.edit(bench.timeline, [](Timeline::Object& timeline) {
        timeline.width = 480;
        timeline.height = 480;
    });
    open();
    for (const Row& row : rows) {
        const QTransform placed = SetRotation(QTransform::fromScale(0.5, 0.5), row.turned);
        giveKeys(bench.video, {key(step(200)), key(step(1200), placed)});
        points.select(bench.video->moveEnvelope, 1);
        TestSupport::settle();
        ASSERT_NE(picture(), nullptr) << row.turned;
        EXPECT_NEAR(angle()->value(), row.shown, 0.05) << row.turned;
        EXPECT_FALSE(applyScheduled()) << row.turned << ": showing the key applies nothing";
        seek(0);
    }
    points.select(bench.video->moveEnvelope, 1);
    TestSupport::settle();
    angle()->setValue(30);
    ASSERT_TRUE(applyScheduled());
    ASSERT_TRUE(waitForApplies());
    EXPECT_NEAR(ExtractRotation(bench.video->moveEnvelope->keyValues()[1].value.matrix.toQTransform()), 30, 1e-6);
    EXPECT_NE(picture(), nullptr) << "the panel's own apply keeps the scene";
}

// The key before the edited one shows under it where that key places the
// picture, and takes no part in the editing; the first key has none.
TEST_F(AnimationControlEditorTest, TheKeyBeforeTheEditedOneShowsUnderIt) {
    open();
    const QTransform earlier = QTransform::fromScale(0.5, 0.5);
    giveKeys(bench.video, {key(step(200), earlier), key(step(1200))});
    const auto ghosts = [&] {
        std::vector<PixmapItem*> found;
        for (QGraphicsItem* item : helper.scene()->items())
            if (auto* pixmap = dynamic_cast<PixmapItem*>(item);
                pixmap && pixmap->isVisible() && !pixmap->isHighlighted())
                found.push_back(pixmap);
        return found;
    };

    points.select(bench.video->moveEnvelope, 1);
    TestSupport::settle();
    ASSERT_NE(picture(), nullptr);
    const std::vector<PixmapItem*> shown = ghosts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LT(shown[0]->zValue(), picture()->zValue());
    EXPECT_FALSE(shown[0]->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable));
    EXPECT_TRUE(near(shown[0]->transform(), FromUniform(helper.scene()->sceneRect(), earlier), 1e-6));

    seek(0);
    points.select(bench.video->moveEnvelope, 0);
    TestSupport::settle();
    ASSERT_NE(picture(), nullptr);
    EXPECT_TRUE(ghosts().empty());
}

TEST_F(AnimationControlEditorTest, TheOpacityReachesTheKeyWhenTheSliderIsReleased) {
    open();
    giveKeys(bench.video, {key(step(200)), key(step(1200))});
    points.select(bench.video->moveEnvelope, 1);
    TestSupport::settle();
    ASSERT_NE(picture(), nullptr);
    opacity()->setValue(35);
    EXPECT_FALSE(applyScheduled()) << "dragging only previews";
    EXPECT_EQ(bench.video->moveEnvelope->keyValues()[1].value.opacity, 100);
    emit opacity()->sliderReleased();
    ASSERT_TRUE(waitForApplies());
    EXPECT_EQ(bench.video->moveEnvelope->keyValues()[1].value.opacity, 35);
    EXPECT_EQ(bench.video->moveEnvelope->keyValues()[0].value.opacity, 100);
}

TEST_F(AnimationControlEditorTest, AnotherClientOfTheSceneEndsTheSession) {
    open();
    giveKeys(bench.video, {key(step(200)), key(step(1200))});
    points.select(bench.video->moveEnvelope, 1);
    TestSupport::settle();
    ASSERT_TRUE(panel.sceneEditor().sceneClient()->isInUse());
    ASSERT_TRUE(panel.editor()->enabled);
    ExclusiveClient other(&helper);
    EXPECT_FALSE(panel.editor()->enabled) << "the session ended";
    TestSupport::settle();
    EXPECT_EQ(picture(), nullptr);
    EXPECT_FALSE(panel.editedKey());
}

TEST_F(AnimationControlEditorTest, OverlaysAndVideoClipsThatAreOnAreAccepted) {
    open();
    EXPECT_TRUE(panel.canAccept({bench.video}));
    EXPECT_FALSE(panel.canAccept({bench.audio}));
    EXPECT_FALSE(panel.canAccept({bench.video, bench.audio}));
    bench.changeClip(bench.video, [](Timeline::Clip& clip) { clip.enabled = false; });
    EXPECT_FALSE(panel.canAccept({bench.video}));
}

}  // namespace
