// Track headers against the model's hidden and muted tracks, and the
// tapes' rules for dragged clips, snapping, holding and stacking.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/Items/TrackHeaderWidgetForm.h"
#include "view/Timeline/MultiTape.h"
#include "view/Timeline/VideoTape.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QGraphicsProxyWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace TimelineViewTests {
namespace {

class HeadersAndTapesTest : public TimelineViewTest {
protected:
    TimelineScene::TrackHeaderItem& header(TrackTypes::TrackType track) {
        return *scene().trackInfo(track).header;
    }
    QToolButton& hideButton(TrackTypes::TrackType track) { return *header(track).form().hide; }
    QToolButton& muteButton(TrackTypes::TrackType track) { return *header(track).form().mute; }
    StickyArea& tape(TrackTypes::TrackType track) { return *scene().trackInfo(track).tape; }
    QList<QGraphicsItem*> items(std::initializer_list<const Timeline::Clip*> clips) {
        QList<QGraphicsItem*> list;
        for (const Timeline::Clip* clip : clips)
            list << item(clip);
        return list;
    }
};

TEST_F(HeadersAndTapesTest, HeadersShowTheModelsTrackFlagsAndEachToggleIsOneChange) {
    follow();
    // An empty track offers nothing.
    for (TrackTypes::TrackType track : {TrackTypes::MainVideo, TrackTypes::MainAudio}) {
        EXPECT_FALSE(hideButton(track).isEnabled()) << track;
        EXPECT_FALSE(muteButton(track).isEnabled()) << track;
    }
    const Timeline::Clip* video = nullptr;
    edit([&](Timeline::Object& w) {
        video = newClip(w, TrackTypes::MainVideo, 0, 5000);
        newClip(w, TrackTypes::Titles, 500, 2000, video, 500);
        newClip(w, TrackTypes::MainAudio, 0, 4000);
    });
    // A video without its own sound can be hidden but not muted.
    EXPECT_TRUE(hideButton(TrackTypes::MainVideo).isEnabled());
    EXPECT_FALSE(muteButton(TrackTypes::MainVideo).isEnabled());
    EXPECT_TRUE(hideButton(TrackTypes::Titles).isEnabled());
    EXPECT_TRUE(muteButton(TrackTypes::MainAudio).isEnabled());
    // The titles header has no mute button, the audio headers no hide one.
    EXPECT_TRUE(muteButton(TrackTypes::Titles).isHidden());
    EXPECT_FALSE(hideButton(TrackTypes::Titles).isHidden());
    EXPECT_TRUE(hideButton(TrackTypes::MainAudio).isHidden());
    EXPECT_TRUE(hideButton(TrackTypes::SecondAudio).isHidden());
    EXPECT_FALSE(muteButton(TrackTypes::MainVideo).isHidden());

    const struct {
        const char* name;
        TrackTypes::TrackType track;
        bool hide;
        bool on;
    } rows[] = {{"hide titles", TrackTypes::Titles, true, true},
                {"mute music", TrackTypes::MainAudio, false, true},
                {"show titles", TrackTypes::Titles, true, false},
                {"hide video", TrackTypes::MainVideo, true, true},
                {"unmute music", TrackTypes::MainAudio, false, false}};
    for (const auto& row : rows) {
        const int changes = requester.changes;
        QToolButton& button = row.hide ? hideButton(row.track) : muteButton(row.track);
        button.click();
        EXPECT_EQ(requester.changes, changes + 1) << row.name;
        const auto& set = row.hide ? timeline->hiddenTracks : timeline->mutedTracks;
        EXPECT_EQ(set.count(row.track) != 0, row.on) << row.name;
        EXPECT_EQ(button.isChecked(), row.on) << row.name;
        EXPECT_EQ(button.toolTip(), row.hide ? (row.on ? "Show track" : "Hide track")
                                             : (row.on ? "Unmute track" : "Mute track"))
            << row.name;
    }

    // A change from elsewhere reaches the buttons; asking for the state the
    // model has already sends nothing.
    edit([&](Timeline::Object& w) { w.mutedTracks.insert(TrackTypes::MainAudio); });
    EXPECT_TRUE(muteButton(TrackTypes::MainAudio).isChecked());
    const int changes = requester.changes;
    scene().muteTrack(TrackTypes::MainAudio, true);
    scene().hideTrack(TrackTypes::MainVideo, true);
    EXPECT_EQ(requester.changes, changes);
}

TEST_F(HeadersAndTapesTest, HeadersAreShownByTheirTracksRules) {
    follow();
    const auto shown = [this](TrackTypes::TrackType track) { return header(track).isVisible(); };
    EXPECT_TRUE(shown(TrackTypes::MainVideo));
    EXPECT_TRUE(shown(TrackTypes::MainAudio));
    EXPECT_FALSE(shown(TrackTypes::OverlayVideo));
    EXPECT_FALSE(shown(TrackTypes::Titles));
    EXPECT_FALSE(shown(TrackTypes::SecondAudio));
    EXPECT_FALSE(shown(TrackTypes::LinkedAudio));

    edit([&](Timeline::Object& w) { newVideoWithAudio(w, 0, 5000); });
    EXPECT_TRUE(shown(TrackTypes::OverlayVideo));
    EXPECT_TRUE(shown(TrackTypes::Titles));
    EXPECT_FALSE(shown(TrackTypes::SecondAudio));
    EXPECT_FALSE(shown(TrackTypes::LinkedAudio));

    // Rows stack by header height: titles and overlay above the zero line,
    // the main video from it down, then the audio tracks.
    EXPECT_EQ(header(TrackTypes::MainVideo).y(), 0);
    EXPECT_EQ(header(TrackTypes::OverlayVideo).sceneBoundingRect().bottom(), 0);
    EXPECT_EQ(header(TrackTypes::Titles).sceneBoundingRect().bottom(),
              header(TrackTypes::OverlayVideo).sceneBoundingRect().top());
    EXPECT_EQ(header(TrackTypes::MainAudio).y(), header(TrackTypes::MainVideo).sceneBoundingRect().bottom());
    EXPECT_EQ(tape(TrackTypes::MainVideo).origin(), QPointF(0, 0));
    EXPECT_EQ(header(TrackTypes::MainVideo).boundingRect().size(), QSizeF(62, 128));
    // The header's form sits in the middle of its row.
    EXPECT_EQ(header(TrackTypes::MainVideo).proxyWidget()->pos(), QPointF(0, 35));
}

TEST_F(HeadersAndTapesTest, AlignmentMovesTheDelimiterAndKeepsTheSize) {
    follow();
    TimelineScene::TrackHeaderItem& main = header(TrackTypes::MainVideo);
    const QSizeF size = main.boundingRect().size();
    EXPECT_EQ(main.trackAlignment(), TimelineScene::TrackHeaderItem::TopEdge);
    EXPECT_EQ(header(TrackTypes::Titles).trackAlignment(), TimelineScene::TrackHeaderItem::BottomEdge);
    main.setTrackAlignment(TimelineScene::TrackHeaderItem::BottomEdge);
    EXPECT_EQ(main.boundingRect().size(), size);
    main.setTrackAlignment(TimelineScene::TrackHeaderItem::BottomEdge);
    EXPECT_EQ(main.boundingRect().size(), size);
}

TEST_F(HeadersAndTapesTest, EachTapeTakesTheClipsItsTrackAllows) {
    follow();
    const Timeline::Clip* music = nullptr;
    edit([&](Timeline::Object& w) { music = newClip(w, TrackTypes::MainAudio, 0, 4000); });
    // Without a main video clip only the main tracks take clips.
    EXPECT_TRUE(tape(TrackTypes::MainAudio).isAcceptable(items({music})));
    EXPECT_FALSE(tape(TrackTypes::SecondAudio).isAcceptable(items({music})));

    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* title = nullptr;
    const Timeline::Clip* overlay = nullptr;
    edit([&](Timeline::Object& w) {
        video = newVideoWithAudio(w, 0, 8000);
        title = newClip(w, TrackTypes::Titles, 500, 2000, video, 500);
        overlay = newClip(w, TrackTypes::OverlayVideo, 1000, 2000, video, 1000);
    });
    const Timeline::Clip* audio = timeline->trackTiming(TrackTypes::LinkedAudio).begin()->second;
    const struct {
        TrackTypes::TrackType track;
        std::initializer_list<const Timeline::Clip*> clips;
        bool accepted;
    } rows[] = {
        {TrackTypes::MainVideo, {video}, true},       {TrackTypes::MainVideo, {title}, true},
        {TrackTypes::MainVideo, {music}, false},      {TrackTypes::OverlayVideo, {overlay}, true},
        {TrackTypes::OverlayVideo, {title}, false},   {TrackTypes::Titles, {title}, true},
        {TrackTypes::Titles, {video}, false},         {TrackTypes::SecondAudio, {music}, true},
        {TrackTypes::SecondAudio, {video}, false},    {TrackTypes::MainAudio, {music, audio}, true},
        {TrackTypes::LinkedAudio, {audio}, true},     {TrackTypes::LinkedAudio, {music}, false},
        {TrackTypes::LinkedAudio, {audio, music}, false},
    };
    for (const auto& row : rows) {
        QList<QGraphicsItem*> dragged;
        for (const Timeline::Clip* clip : row.clips)
            dragged << item(clip);
        EXPECT_EQ(tape(row.track).isAcceptable(dragged), row.accepted)
            << row.track << " with " << row.clips.size() << " clips";
    }
}

TEST_F(HeadersAndTapesTest, SecondaryTracksSnapWithinTheMainTracksContent) {
    follow();
    EXPECT_EQ(tape(TrackTypes::MainVideo).width(), 0);
    const Timeline::Clip* title = nullptr;
    edit([&](Timeline::Object& w) {
        const Timeline::Clip* video = newClip(w, TrackTypes::MainVideo, 0, 6000);
        newClip(w, TrackTypes::MainVideo, 6000, 4000);
        title = newClip(w, TrackTypes::Titles, 500, 2000, video, 500);
    });
    EXPECT_EQ(tape(TrackTypes::MainVideo).width(), 10000);
    const struct {
        TrackTypes::TrackType track;
        qreal x;
        qreal snapped;
    } rows[] = {{TrackTypes::Titles, 25000, 9990}, {TrackTypes::Titles, -50, 0},    {TrackTypes::Titles, 700.7, 700},
                {TrackTypes::OverlayVideo, 12000, 9990}, {TrackTypes::MainAudio, 25000, 25000},
                {TrackTypes::MainAudio, -50, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(tape(row.track).findStickyPoint(QPointF(row.x, 0), item(title)).pos.x(), row.snapped)
            << row.track << " " << row.x;
}

TEST_F(HeadersAndTapesTest, TapesHoldADragThatLeavesThemByTheirRules) {
    follow();
    edit([&](Timeline::Object& w) { newClip(w, TrackTypes::MainVideo, 0, 6000); });
    const qreal mainTop = header(TrackTypes::MainVideo).sceneBoundingRect().top();
    const qreal musicTop = header(TrackTypes::MainAudio).sceneBoundingRect().top();
    const qreal musicBottom = header(TrackTypes::MainAudio).sceneBoundingRect().bottom();
    const struct {
        TrackTypes::TrackType track;
        qreal top;
        bool held;
    } rows[] = {
        {TrackTypes::MainVideo, mainTop - 40, true},  // within half the items' height of 100
        {TrackTypes::MainVideo, mainTop - 60, false},
        {TrackTypes::Titles, -1, true},
        {TrackTypes::Titles, 0, false},
        {TrackTypes::OverlayVideo, -30, true},
        {TrackTypes::LinkedAudio, 100, false},
        {TrackTypes::MainAudio, musicTop + 1, true},
        {TrackTypes::MainAudio, musicTop - 1, false},
        {TrackTypes::MainAudio, musicBottom + 100, true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tape(row.track).isMovingHolded(QRectF(0, row.top, 1000, 100)), row.held)
            << row.track << " " << row.top;
}

TEST_F(HeadersAndTapesTest, DraggingTheOnlyMainClipAwayIsRefusedByTheOtherTracks) {
    follow();
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* music = nullptr;
    edit([&](Timeline::Object& w) {
        video = newClip(w, TrackTypes::MainVideo, 0, 6000);
        music = newClip(w, TrackTypes::MainAudio, 0, 3000);
    });
    widget.setScale(22);
    EXPECT_TRUE(tape(TrackTypes::OverlayVideo).isAcceptable(items({video})));
    startDrag(video, QPoint(0, -60));
    ASSERT_TRUE(scene().moveController()->dragInProgress());
    EXPECT_FALSE(tape(TrackTypes::OverlayVideo).isAcceptable(items({video})));
    EXPECT_FALSE(tape(TrackTypes::SecondAudio).isAcceptable(items({music})));
    EXPECT_TRUE(tape(TrackTypes::MainAudio).isAcceptable(items({music})));
}

TEST_F(HeadersAndTapesTest, MultiLevelTapesTakeTheirLevelHeightFromTheStyle) {
    follow();
    EXPECT_EQ(static_cast<TimelineScene::MultiTape&>(tape(TrackTypes::OverlayVideo)).levelHeight(),
              view().pipTrackLevelHeight());
    EXPECT_EQ(static_cast<TimelineScene::MultiTape&>(tape(TrackTypes::Titles)).levelHeight(),
              view().multiTrackLevelHeight());
    EXPECT_NE(view().pipTrackLevelHeight(), view().multiTrackLevelHeight());
}

// The delimiter at the top of the music track's row is drawn across the
// visible clips area from the timeline's start on, at either end of short
// and long timelines, at the closest, the usual and the widest zoom.
TEST_F(HeadersAndTapesTest, TheDelimitersSpanTheVisibleClipsAtEveryZoomAndLength) {
    follow();
    const QColor border(255, 0, 255);
    view().setHDelimiterBorderColor(border);
    const Timeline::Clip* video = nullptr;
    edit([&](Timeline::Object& w) { video = newClip(w, TrackTypes::MainVideo, 0, 5000); });
    for (const long long length : {5000LL, 600000LL, 36000000LL}) {
        edit([&](Timeline::Object& w) { w.clips.at(video).duration = length; });
        for (const int level : {widget.scalesCount() - 1, widget.defaultScale(), 0}) {
            widget.setScale(level);
            for (const bool atEnd : {false, true}) {
                QScrollBar* scroll = view().horizontalScrollBar();
                scroll->setValue(atEnd ? scroll->maximum() : scroll->minimum());
                QCoreApplication::processEvents();
                SCOPED_TRACE(testing::Message() << "length " << length << ", level " << level
                                                << (atEnd ? ", at the end" : ", at the start"));
                const QImage screen = view().viewport()->grab().toImage();
                const int y = view().mapFromScene(header(TrackTypes::MainAudio).sceneBoundingRect().topLeft()).y();
                ASSERT_GT(y, 0);
                ASSERT_LT(y, screen.height());
                int drawn = 0;
                // The line starts at the timeline's start, where the playhead stands.
                const int start = view().mapFromScene(QPointF(0, 0)).x();
                const int first = std::max(scene().leftHeaderSpace(), start) + 1;
                for (int x = first; x < screen.width(); ++x)
                    drawn += QColor(screen.pixel(x, y)) == border;
                EXPECT_EQ(drawn, screen.width() - first);
            }
        }
    }
}

}  // namespace
}  // namespace TimelineViewTests
