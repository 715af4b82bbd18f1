// What trims and envelope edits snap to, as the user drags: never the
// edited clip's own edges nor the old edges of the clips a trim pushes, but
// the edges of other clips and the ruler's beats.
#include "UserInput.h"

#include "view/Timeline/Items/EnvelopeDecoration.h"
#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"

#include <interface/Envelope/Volume.h>

#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QScrollBar>

#include <cmath>
#include <map>

namespace TimelineViewTests {
namespace {

// Main video: M1 (0 to 3000), M2 (3000 to 8000). Main audio: A (2000 to
// 6000, its whole source, volume keys at 0, 0.5 and 1) and T (10000 to
// 12000 of a long source). Beats at 5000 and 14000. 20 ms per pixel, an
// anchor area of 10 pixels: 200 ms.
class GestureSnapTest : public UserInputTest {
protected:
    GestureSnapTest() {
        edit([&](Timeline::Object& w) {
            m1 = newClip(w, TrackTypes::MainVideo, 0, 3000);
            m2 = newClip(w, TrackTypes::MainVideo, 3000, 5000);
            a = newClip(w, TrackTypes::MainAudio, 2000, 4000);
            const_cast<Timeline::Clip*>(a)->sourceDuration = 4000;
            w.clips.at(a).sourceDuration = 4000;
            auto* volume = new Envelope::Volume;
            volume->defaultValue = 1.0;
            for (double step : {0.0, 0.5, 1.0}) {
                Envelope::Volume::Key key;
                key.step = step;
                key.value = 0.5;
                volume->addKeyValue(key);
            }
            const_cast<Timeline::Clip*>(a)->volumeEnvelope = volume;
            t = newClip(w, TrackTypes::MainAudio, 10000, 2000);
        });
        EXPECT_TRUE(waitForPlayhead());
        view().setMouseAnchorArea(10);
        scene().setScaleFactor(20);
        view().horizontalScrollBar()->setValue(0);
    }

    // Chooses the clip, then gives the ruler its beats: the ruler's owner
    // makes them again from the clips after each change of the selection.
    void choose(const Timeline::Clip* clip) {
        view().ensureVisible(item(clip), 0, 0);
        clickAt(center(clip));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->selection->items.count(clip) != 0; }));
        ASSERT_EQ(scene().editedItem(), item(clip));
        TestSupport::settle();
        RulerEditor().setBeats(widgetRuler(), {{5000, true}, {14000, true}});
    }
    // The handle's point in the scene, on the middle of its picture.
    QPointF middleOf(QGraphicsPixmapItem* handle) {
        const QPoint device = view().mapFromScene(handle->scenePos()) +
                              QPoint(handle->pixmap().width() / 2, handle->pixmap().height() / 2);
        return view().mapToScene(device);
    }
    // Presses at `at` and drags by `by` ms in steps.
    void dragBy(const QPointF& at, qreal by) {
        pressAt(at);
        moveBy(QPointF(by, 0), 10);
        release(QPointF(by, 0));
        TestSupport::settle();
    }
    long long endOf(const Timeline::Clip* clip) {
        const Timeline::ClipTiming& timing = timeline->clips.at(clip);
        return timing.timestamp + timing.duration;
    }
    // The time of A's middle volume key.
    long long middleKeyOfA() {
        const Timeline::ClipTiming& timing = timeline->clips.at(a);
        const double step = a->volumeEnvelope->keyValues().at(1).step;
        return std::llround(timing.timestamp + step * timing.sourceDuration - timing.sourcePosition);
    }

public:  // named by the table of cases
    const Timeline::Clip* m1 = nullptr;
    const Timeline::Clip* m2 = nullptr;
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* t = nullptr;
};

TEST_F(GestureSnapTest, TrimsAndEnvelopePointsSnapToOtherClipsAndBeatsOnly) {
    enum Gesture { TrimEnd, MovePoint };
    // In order: each row starts where the one before left the clips.
    const struct {
        const char* what;
        const Timeline::Clip* GestureSnapTest::*clip;
        Gesture gesture;
        long long wanted;  // where the user takes the edge or the point
        long long result;  // where it ends up
        long long tolerance;
    } rows[] = {
        {"an envelope point snaps to a clip's edge", &GestureSnapTest::a, MovePoint, 3100, 3000, 1},
        {"an envelope point snaps to a beat", &GestureSnapTest::a, MovePoint, 4880, 5000, 1},
        {"an envelope point away from anchors stays", &GestureSnapTest::a, MovePoint, 4400, 4400, 20},
        {"a trimmed end leaves its own old place", &GestureSnapTest::t, TrimEnd, 12150, 12150, 20},
        {"a trimmed end snaps to a beat", &GestureSnapTest::t, TrimEnd, 13950, 14000, 0},
        {"a main clip's end passes the old end of the clip it pushes", &GestureSnapTest::m1, TrimEnd, 7900, 7900,
         20},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Timeline::Clip* clip = this->*row.clip;
        choose(clip);
        if (HasFatalFailure())
            return;
        if (row.gesture == TrimEnd) {
            dragBy(middleOf(scene().resizeDecoration()->rightHandle()), row.wanted - endOf(clip));
            EXPECT_NEAR(endOf(clip), row.result, row.tolerance);
        } else {
            const auto& handles = scene().volumeEnvelopeDecoration()->handles();
            ASSERT_EQ(handles.size(), 3u);
            dragBy(handles[1]->scenePos(), row.wanted - middleKeyOfA());
            EXPECT_NEAR(middleKeyOfA(), row.result, row.tolerance);
        }
    }
}

}  // namespace
}  // namespace TimelineViewTests
