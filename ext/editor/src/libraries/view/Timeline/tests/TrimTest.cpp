// The trim protocol of clip items: where a dragged edge may go for clips
// bounded by their source and for unlimited ones, the room kept for the
// transitions, and how a shown trim carries the linked items along.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/ClipItem.h"

#include <interface/Overlay/Preset.h>

namespace TimelineViewTests {
namespace {

using Item = TimelineScene::ClipItem;

// On the main track: A (0 to 4000, a 1000 ms transition half into B),
// B (4000 to 9000, playing 2000 to 7000 of a 8000 ms source, with its
// sound and a title 500 ms into it) and C, a picture without a source
// limit (9000 to 13000).
class TrimTest : public TimelineViewTest {
protected:
    TrimTest() {
        follow();
        edit([&](Timeline::Object& w) {
            a = newClip(w, TrackTypes::MainVideo, 0, 4000);
            w.clips.at(a).transitionHalf = 1000;
            b = newClip(w, TrackTypes::MainVideo, 4000, 5000);
            auto& timing = w.clips.at(b);
            timing.sourceDuration = 8000;
            timing.sourcePosition = 2000;
            const_cast<Timeline::Clip*>(b)->sourceDuration = 8000;
            bAudio = newClip(w, TrackTypes::LinkedAudio, 4000, 5000, b);
            w.clips.at(bAudio) = timing;
            w.clips.at(bAudio).track = TrackTypes::LinkedAudio;
            const_cast<Timeline::Clip*>(bAudio)->sourceDuration = 8000;
            bTitle = newClip(w, TrackTypes::Titles, 4500, 2000, b, 500);
            auto* title = new Overlay::Preset;
            title->type = 1;
            const_cast<Timeline::Clip*>(bTitle)->overlay = title;
            c = newClip(w, TrackTypes::MainVideo, 9000, 4000);
            const_cast<Timeline::Clip*>(c)->unlimitedDuration = true;
        });
    }

public:  // named by the tables of cases
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* b = nullptr;
    const Timeline::Clip* bAudio = nullptr;
    const Timeline::Clip* bTitle = nullptr;
    const Timeline::Clip* c = nullptr;
};

TEST_F(TrimTest, TheModelLaidTheClipsOutAsMeant) {
    EXPECT_EQ(timeline->clips.at(b).timestamp, 4000);
    EXPECT_EQ(timeline->clips.at(b).sourcePosition, 2000);
    EXPECT_EQ(timeline->clips.at(a).transitionHalf, 1000);
    EXPECT_EQ(timeline->clips.at(c).timestamp, 9000);
    EXPECT_EQ(item(b)->leftShift(), 1000);
    EXPECT_EQ(item(bAudio)->leftShift(), 1000) << "the sound takes its video's";
    EXPECT_EQ(item(a)->leftShift(), 0);
    EXPECT_EQ(item(c)->leftShift(), 0);
}

TEST_F(TrimTest, TheShiftFollowsTheMainClipThatComesBeforeAfterAReorder) {
    edit([&](Timeline::Object& w) {
        w.clips.at(c).transitionHalf = 700;
        w.clips.at(a).timestamp = 14000;
    });
    ASSERT_LT(timeline->clips.at(b).timestamp, timeline->clips.at(c).timestamp);
    ASSERT_LT(timeline->clips.at(c).timestamp, timeline->clips.at(a).timestamp);
    EXPECT_EQ(item(a)->leftShift(), 700);
    EXPECT_EQ(item(b)->leftShift(), 0);
    EXPECT_EQ(item(bAudio)->leftShift(), 0);
    EXPECT_EQ(item(c)->leftShift(), 0);
}

TEST_F(TrimTest, EachEdgeStopsWhereItsClipsRulesSay) {
    const struct {
        const char* what;
        const Timeline::Clip* TrimTest::*clip;
        Item::ResizeBorder border;
        qint64 time;
        qint64 sourcePosition;  // of the starting context; -1 for the item's own
        qint64 timestamp, duration, expectedSourcePosition;
    } cases[] = {
        // B: minimal length 1010 (its own half 0, 10 ms, A's half 1000),
        // source from 2000 before its start to 6000 after it.
        {"right edge within the source", &TrimTest::b, Item::RightBorder, 7000, -1, 4000, 3000, 2000},
        {"right edge past the source's end", &TrimTest::b, Item::RightBorder, 20000, -1, 4000, 6000, 2000},
        {"right edge under the minimal length", &TrimTest::b, Item::RightBorder, 4100, -1, 4000, 1010, 2000},
        {"right edge where the source ends before the minimal length", &TrimTest::b, Item::RightBorder, 4100, 7500,
         4000, 500, 7500},
        {"left edge within the source", &TrimTest::b, Item::LeftBorder, 5000, -1, 5000, 4000, 3000},
        {"left edge before the source's origin", &TrimTest::b, Item::LeftBorder, 1000, -1, 2000, 7000, 0},
        {"left edge past the minimal length", &TrimTest::b, Item::LeftBorder, 8900, -1, 7990, 1010, 5990},
        {"no edge", &TrimTest::b, Item::NoBorder, 1000, -1, 4000, 5000, 2000},
        // C: no source limit, minimal length 10.
        {"unlimited right edge far out", &TrimTest::c, Item::RightBorder, 50000, -1, 9000, 41000, 0},
        {"unlimited right edge under the minimal length", &TrimTest::c, Item::RightBorder, 9005, -1, 9000, 10, 0},
        {"unlimited left edge before everything", &TrimTest::c, Item::LeftBorder, -3000, -1, -3000, 16000, -12000},
        {"unlimited left edge past the minimal length", &TrimTest::c, Item::LeftBorder, 12995, -1, 12990, 10,
         3990},
    };
    for (const auto& c : cases) {
        Item* trimmed = item(this->*c.clip);
        Item::ResizeContext start = trimmed->currentContext();
        if (c.sourcePosition >= 0)
            start.timing.sourcePosition = c.sourcePosition;
        const Timeline::ClipTiming before = trimmed->timing();
        const Item::ResizeContext result = trimmed->prepareResize(start, c.border, c.time);
        EXPECT_EQ(result.border, c.border) << c.what;
        EXPECT_EQ(result.spacer, start.spacer) << c.what;
        EXPECT_EQ(result.timing.timestamp, c.timestamp) << c.what;
        EXPECT_EQ(result.timing.duration, c.duration) << c.what;
        EXPECT_EQ(result.timing.sourcePosition, c.expectedSourcePosition) << c.what;
        EXPECT_EQ(result.timing.track, before.track) << c.what;
        EXPECT_EQ(trimmed->timing(), before) << c.what << ": nothing changes in the item";
    }
}

TEST_F(TrimTest, AClipsOwnTransitionHalfLengthensItsMinimum) {
    Item* first = item(a);
    const Item::ResizeContext result = first->prepareResize(first->currentContext(), Item::RightBorder, 100);
    EXPECT_EQ(result.timing.duration, 1010) << "its half of 1000, 10 ms and no shift";
}

TEST_F(TrimTest, ShowingATrimTrimsTheSoundAlikeAndKeepsOtherLinkedItemsWithTheirSource) {
    Item* video = item(b);
    // The main track stays gapless: the clip keeps its start and shows
    // 1000 ms less of its source's beginning.
    video->applyResize(video->prepareResize(video->currentContext(), Item::LeftBorder, 5000));
    Timeline::ClipTiming shown = video->timing();
    EXPECT_EQ(shown.timestamp, 4000);
    EXPECT_EQ(shown.duration, 4000);
    EXPECT_EQ(shown.sourcePosition, 3000);
    Timeline::ClipTiming sound = item(bAudio)->timing();
    EXPECT_EQ(sound.track, TrackTypes::LinkedAudio);
    EXPECT_EQ(sound.timestamp, shown.timestamp);
    EXPECT_EQ(sound.duration, 4000);
    EXPECT_EQ(sound.sourcePosition, 3000);
    EXPECT_EQ(item(bAudio)->opacity(), 1.0);

    // The title stays with the moment of the source it was put on, now
    // before its clip's start, and is shown faded.
    EXPECT_EQ(item(bTitle)->scenePos().x(), shown.timestamp - 500);
    EXPECT_EQ(item(bTitle)->opacity(), 0.5);

    // Drawn out again past that moment it is whole again.
    video->applyResize(video->prepareResize(video->currentContext(), Item::LeftBorder, 3400));
    shown = video->timing();
    EXPECT_EQ(shown.sourcePosition, 2400);
    EXPECT_EQ(shown.duration, 4600);
    EXPECT_EQ(item(bAudio)->timing().sourcePosition, 2400);
    EXPECT_EQ(item(bTitle)->scenePos().x(), shown.timestamp + 100);
    EXPECT_EQ(item(bTitle)->opacity(), 1.0);

    // The right edge moves no linked item; one past the new end is faded.
    video->applyResize(video->prepareResize(video->currentContext(), Item::RightBorder, shown.timestamp + 50));
    EXPECT_EQ(video->timing().duration, 1010);
    EXPECT_EQ(item(bAudio)->timing().duration, 1010);
    EXPECT_EQ(item(bTitle)->scenePos().x(), shown.timestamp + 100);
    EXPECT_EQ(item(bTitle)->opacity(), 1.0) << "its offset lies within the clip";

    EXPECT_EQ(video->currentContext().border, Item::RightBorder);
    video->finishResize();
    EXPECT_EQ(video->currentContext().border, Item::NoBorder);
}

TEST_F(TrimTest, ASpacerShowsTheTrimmedAwayPartBesideThePaintedRectangle) {
    Item* video = item(b);
    Item::ResizeContext context = video->currentContext();
    context.spacer = 1000;
    video->applyResize(video->prepareResize(context, Item::RightBorder, 9000));
    const QRectF margin = video->marginArea();
    const QRectF painted = video->paintedRect();
    const QRectF spacer = video->spacerRect();
    EXPECT_DOUBLE_EQ(painted.left(), margin.left());
    EXPECT_DOUBLE_EQ(painted.right(), margin.right() - 1000);
    EXPECT_DOUBLE_EQ(spacer.left(), painted.right());
    EXPECT_DOUBLE_EQ(spacer.width(), 1000);
    EXPECT_EQ(video->spacerMargins(), QMarginsF(0, 0, 1000, 0));

    context = video->currentContext();
    video->applyResize(video->prepareResize(context, Item::LeftBorder, 4000));
    EXPECT_DOUBLE_EQ(video->paintedRect().left(), video->marginArea().left() + 1000);
    EXPECT_DOUBLE_EQ(video->spacerRect().right(), video->paintedRect().left());
    video->finishResize();
    EXPECT_TRUE(video->spacerRect().isEmpty());
}

}  // namespace
}  // namespace TimelineViewTests
