// The trim handles and the envelope handles of the edited clip stay on its
// edges and keys whatever the zoom; they leave the clip while it is dragged
// and are back in place once it is dropped.
#include "UserInput.h"

#include "view/Timeline/Items/EnvelopeDecoration.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"

#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/Volume.h>

#include <QtWidgets/QGraphicsPixmapItem>

#include <cmath>
#include <string>

namespace TimelineViewTests {
namespace {

// Main video: V (10 s, its move key frames at 0.2 and 0.6 of it) with its
// sound S (volume keys at 0, 0.5 and 1), then W (4 s).
class DecorationPlacementTest : public UserInputTest {
protected:
    DecorationPlacementTest() {
        edit([&](Timeline::Object& w) {
            v = newClip(w, TrackTypes::MainVideo, 2000, 10000);
            sound = newClip(w, TrackTypes::LinkedAudio, 2000, 10000, v);
            for (const Timeline::Clip* clip : {v, sound}) {
                const_cast<Timeline::Clip*>(clip)->sourceDuration = 10000;
                w.clips.at(clip).sourceDuration = 10000;
            }
            auto* volume = new Envelope::Volume;
            volume->defaultValue = 1.0;
            for (const auto& [step, value] : {std::pair<double, double>{0, 1.0}, {0.5, 0.4}, {1, 1.0}}) {
                Envelope::Volume::Key key;
                key.step = step;
                key.value = value;
                volume->addKeyValue(key);
            }
            const_cast<Timeline::Clip*>(sound)->volumeEnvelope = volume;
            auto* frames = new Envelope::Transformation;
            for (const auto& [step, opacity] : {std::pair<double, int>{0.2, 100}, {0.6, 30}}) {
                Envelope::Transformation::Key key;
                key.step = step;
                key.value.opacity = opacity;
                frames->addKeyValue(key);
            }
            const_cast<Timeline::Clip*>(v)->moveEnvelope = frames;
            newClip(w, TrackTypes::MainVideo, 12000, 4000);
        });
        EXPECT_TRUE(waitForPlayhead());
    }

    // Chooses V: the model adds its sound, V is edited.
    void chooseV() {
        scene().setScaleFactor(20);
        view().ensureVisible(item(v), 0, 0);
        clickAt(center(v));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->selection->items.count(sound) != 0; }));
        ASSERT_EQ(scene().editedItem(), item(v));
    }

    qreal deviceX(const QPointF& scenePoint) { return view().mapFromScene(scenePoint).x(); }
    // Where the key of that step stands on the clip's item now.
    QPointF keyPoint(const Timeline::Clip* clip, double step) {
        TimelineScene::ClipItem* shown = item(clip);
        const Timeline::ClipTiming timing = shown->timing();
        return QPointF(shown->scenePos().x() + step * timing.sourceDuration - timing.sourcePosition, 0);
    }

    // Every handle within a pixel of its place on its item; `when` names
    // the moment in a failure.
    void expectHandlesInPlace(const std::string& when) {
        TimelineScene::ClipItem* shown = item(v);
        TimelineScene::ResizeDecoration& trim = *scene().resizeDecoration();
        ASSERT_EQ(trim.clipItem(), shown) << when;
        const QRectF painted = shown->mapRectToScene(shown->paintedRect());
        const auto centreOf = [&](QGraphicsPixmapItem* handle) {
            return deviceX(handle->scenePos()) + handle->pixmap().width() / 2.0;
        };
        EXPECT_NEAR(centreOf(trim.leftHandle()), deviceX(painted.topLeft()), 1.0) << when << ": left trim handle";
        EXPECT_NEAR(centreOf(trim.rightHandle()), deviceX(painted.topRight()), 1.0) << when << ": right trim handle";

        const auto& volumes = scene().volumeEnvelopeDecoration()->handles();
        ASSERT_EQ(volumes.size(), 3u) << when;
        const double volumeSteps[] = {0, 0.5, 1};
        for (std::size_t i = 0; i < volumes.size(); ++i)
            EXPECT_NEAR(deviceX(volumes[i]->scenePos()), deviceX(keyPoint(sound, volumeSteps[i])), 1.0)
                << when << ": volume key " << i;

        const auto& frames = scene().moveEnvelopeDecoration()->handles();
        ASSERT_EQ(frames.size(), 2u) << when;
        const double frameSteps[] = {0.2, 0.6};
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_NEAR(deviceX(frames[i]->scenePos()), deviceX(keyPoint(v, frameSteps[i])), 1.0)
                << when << ": key frame " << i;
    }

    const Timeline::Clip* v = nullptr;
    const Timeline::Clip* sound = nullptr;
};

TEST_F(DecorationPlacementTest, EachZoomLevelPlacesTheHandlesAgain) {
    chooseV();
    if (HasFatalFailure())
        return;
    expectHandlesInPlace("chosen");
    for (int level : {24, 22, 17, 13, 9, 25}) {
        widget.setScale(level);
        view().ensureVisible(item(v), 0, 0);
        expectHandlesInPlace("zoom level " + std::to_string(level));
    }
}

TEST_F(DecorationPlacementTest, TheHandlesLeaveTheDraggedClipAndComeBackInPlaceOnceDropped) {
    chooseV();
    if (HasFatalFailure())
        return;
    const qreal before = item(v)->scenePos().x();
    press(v);
    const QPointF by(3000, 30);
    const int steps = 6;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(window(), windowPoint(pressed + by * step / steps));
        if (step < 2)
            continue;  // the drag starts beyond the drag distance
        ASSERT_TRUE(scene().moveController()->dragInProgress()) << step;
        ASSERT_GT(std::abs(item(v)->scenePos().x() - before), 100) << "the clip moves with the pointer";
        EXPECT_EQ(scene().editedItem(), nullptr) << step;
        EXPECT_EQ(scene().resizeDecoration()->clipItem(), nullptr) << step;
        EXPECT_EQ(scene().volumeEnvelopeDecoration()->target(), nullptr) << step;
        EXPECT_EQ(scene().moveEnvelopeDecoration()->target(), nullptr) << step;
    }
    release(by);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return scene().editedItem() == item(v); }));
    expectHandlesInPlace("after the drop");
}

}  // namespace
}  // namespace TimelineViewTests
