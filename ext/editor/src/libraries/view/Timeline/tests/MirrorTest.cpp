// The scene as the mirror of the timeline: tracks and one item per clip,
// following every change that the timeline controller publishes.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/LinkItem.h"
#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/Items/VideoClipItem.h"

#include <qtaids/LambdaQt4.h>
#include <widgets/Sticky/StickyArea.h>
#include <widgets/Sticky/StickyLinksSynchronizer.h>
#include <widgets/Sticky/StickyMoveController.h>

#include <interface/AppEvents/Messages.h>
#include <interface/Message/Types/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Selection/Set.h>
#include <interface/Selection/View.h>

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <set>
#include <typeinfo>

namespace TimelineViewTests {
namespace {

class AppEventsHeard : public PubSub::Subscriber<AppEvents::AppEventNotification> {
public:
    AppEventsHeard() : PubSub::Agent("AppEventsHeard") { subscribe(AppEvents::globalObject()); }
    void notify(const AppEvents::AppEventNotification& message) override { events << message.event; }
    QList<int> events;
};

// A timeline's owner that gives it no selection set.
class BareTimelines : public Timeline::View {
public:
    BareTimelines() : PubSub::Agent("TimelineViewTests::BareTimelines") {}
    void own(Timeline::Object* timeline) { ObjectViewBase::doAdd(timeline, true); }
    void drop(const Timeline::Object* timeline) { ObjectViewBase::doRemove(timeline); }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
};

// Hears every add request of a clip selection set.
class SelectionOffers : public PubSub::Subscriber<Message::Types::Add<Selection::Set<Timeline::Clip>>> {
public:
    SelectionOffers() : PubSub::Agent("TimelineViewTests::SelectionOffers") {
        subscribeAll(typeid(Selection::Set<Timeline::Clip>).name());
    }
    ~SelectionOffers() override { unsubscribeAll(typeid(Selection::Set<Timeline::Clip>).name()); }
    void notify(const Message::Types::Add<Selection::Set<Timeline::Clip>>& request) override {
        offered.push_back(request.value->items);
    }
    std::vector<std::set<const Timeline::Clip*>> offered;
};

class MirrorTest : public TimelineViewTest {
protected:
    // The tracks in the order their headers were added to the scene.
    QList<int> tracksInCreationOrder() {
        QList<int> tracks;
        for (QGraphicsItem* item : scene().items(Qt::AscendingOrder))
            if (auto* header = dynamic_cast<TimelineScene::TrackHeaderItem*>(item))
                tracks << header->track();
        return tracks;
    }
    bool holds(TrackTypes::TrackType track, const Timeline::Clip* clip) {
        const StickyArea* tape = scene().trackInfo(track).tape;
        return tape && tape->contains(item(clip));
    }
    int pendingDeletions() { return scene().findChildren<Korvel::Util::LambdaQt4*>().size(); }
};

TEST_F(MirrorTest, FollowingAnEmptyTimelineMakesTheTracksAndNoItem) {
    follow();
    EXPECT_EQ(tracksInCreationOrder(), (QList<int>{16, 48, 64, 96, 80, 32}));
    for (TrackTypes::TrackType track : {TrackTypes::MainVideo, TrackTypes::OverlayVideo, TrackTypes::LinkedAudio,
                                        TrackTypes::SecondAudio, TrackTypes::Titles, TrackTypes::MainAudio}) {
        const TimelineScene::TrackEngine engine = scene().trackInfo(track);
        EXPECT_TRUE(engine.header && engine.tape && engine.indicator) << track;
        EXPECT_EQ(scene().tapeTrack(engine.tape), track);
    }
    EXPECT_EQ(scene().clipItemCount(), 0);
    EXPECT_EQ(scene().trackInfo(TrackTypes::None).tape, nullptr);

    // Following none takes the tracks away.
    widget.setTimeline(nullptr);
    EXPECT_EQ(scene().trackInfo(TrackTypes::MainVideo).tape, nullptr);
    EXPECT_TRUE(tracksInCreationOrder().isEmpty());
}

TEST_F(MirrorTest, AVideoWithItsAudioMakesBothItemsSelectsThemAndSetsTheFirstZoom) {
    AppEventsHeard heard;
    QSignalSpy defaults(&scene(), &TimelineScene::scaleDefault);
    QSignalSpy fits(&scene(), &TimelineScene::scaleToFit);
    follow();
    const Timeline::Clip* video = nullptr;
    edit([&](Timeline::Object& w) { video = newVideoWithAudio(w, 0, 4000); });
    const Timeline::Clip* audio = timeline->trackTiming(TrackTypes::LinkedAudio).begin()->second;

    ASSERT_NE(item(video), nullptr);
    ASSERT_NE(item(audio), nullptr);
    EXPECT_EQ(scene().clipItemCount(), 2);
    EXPECT_TRUE(holds(TrackTypes::MainVideo, video));
    EXPECT_TRUE(holds(TrackTypes::LinkedAudio, audio));
    // The video's item is made first: the audio item lies on its line.
    const QList<QGraphicsItem*> order = scene().items(Qt::AscendingOrder);
    EXPECT_LT(order.indexOf(item(video)), order.indexOf(item(audio)));
    EXPECT_EQ(item(audio)->scenePos().y(),
              item(video)->scenePos().y() + item(video)->marginArea().height() + view().nativeAudioVertOffset());
    EXPECT_EQ(timeline->selection->items, (std::set<const Timeline::Clip*>{video, audio}));
    EXPECT_EQ(defaults.count(), 1);
    EXPECT_EQ(fits.count(), 0);
    EXPECT_EQ(heard.events, QList<int>{AppEvents::ClipsAdded});

    // Once the timeline has its playhead, added clips move it to them.
    ASSERT_TRUE(waitForPlayhead());
    EXPECT_TRUE(scene().markerItem()->isVisible());
    edit([&](Timeline::Object& w) { newVideoWithAudio(w, 4000, 3000); });
    EXPECT_EQ(timeline->composition->marker->position, 4000);
    EXPECT_TRUE(timeline->composition->marker->user);
    EXPECT_EQ(scene().markerItem()->x(), 4000);
    EXPECT_EQ(timeline->selection->items.size(), 2u);
    EXPECT_EQ(timeline->selection->items.count(video), 0u);
    // Neither a first zoom nor the event again.
    EXPECT_EQ(defaults.count(), 1);
    EXPECT_EQ(heard.events.size(), 1);
}

TEST_F(MirrorTest, ChangesMoveItemsAndMakeOrDeleteNoneOfThem) {
    follow();
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* title = nullptr;
    const Timeline::Clip* music = nullptr;
    edit([&](Timeline::Object& w) {
        video = newVideoWithAudio(w, 0, 10000);
        title = newClip(w, TrackTypes::Titles, 500, 2000, video, 500);
        music = newClip(w, TrackTypes::MainAudio, 0, 5000);
    });
    const int count = scene().clipItemCount();
    TimelineScene::ClipItem* titleItem = item(title);
    TimelineScene::ClipItem* musicItem = item(music);

    const struct {
        const char* name;
        std::function<void(Timeline::Object&)> change;
        std::function<void()> check;
    } rows[] = {
        {"title later on its video", [&](Timeline::Object& w) {
             w.clips.at(title).timestamp = 3000;
             w.links.at(title).offset = 3000;
         },
         [&] {
             EXPECT_EQ(timeline->clips.at(title).timestamp, 3000);
             EXPECT_EQ(titleItem->x(), 3000);
             EXPECT_TRUE(holds(TrackTypes::Titles, title));
         }},
        {"music to the second audio track",
         [&](Timeline::Object& w) { w.clips.at(music).track = TrackTypes::SecondAudio; },
         [&] {
             EXPECT_TRUE(holds(TrackTypes::SecondAudio, music));
             EXPECT_FALSE(holds(TrackTypes::MainAudio, music));
         }},
        {"music shorter", [&](Timeline::Object& w) { w.clips.at(music).duration = 2500; },
         [&] { EXPECT_EQ(musicItem->boundingRect().width(), 2500); }},
    };
    for (const auto& row : rows) {
        edit(row.change);
        row.check();
        EXPECT_EQ(scene().clipItemCount(), count) << row.name;
        EXPECT_EQ(item(title), titleItem) << row.name;
        EXPECT_EQ(item(music), musicItem) << row.name;
        EXPECT_EQ(pendingDeletions(), 0) << row.name;
    }
}

TEST_F(MirrorTest, ARemovedClipsItemIsHiddenAtOnceAndDeletedOnTheNextTurn) {
    follow();
    const Timeline::Clip* first = nullptr;
    const Timeline::Clip* second = nullptr;
    edit([&](Timeline::Object& w) {
        first = newClip(w, TrackTypes::MainVideo, 0, 3000);
        second = newClip(w, TrackTypes::MainVideo, 3000, 3000);
    });
    auto* removed = dynamic_cast<TimelineScene::VideoClipItem*>(item(second));
    ASSERT_NE(removed, nullptr);
    QPointer<StickyArea> alive = removed;

    edit([&](Timeline::Object& w) { w.clips.erase(second); });
    EXPECT_EQ(item(second), nullptr);
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(removed->isVisible());
    EXPECT_TRUE(holds(TrackTypes::MainVideo, first));
    EXPECT_EQ(pendingDeletions(), 1);

    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(scene().clipItemCount(), 1);
    EXPECT_EQ(item(first)->x(), 0);
}

TEST_F(MirrorTest, ClipsRemovedTogetherGoInOneDeletionAndLeaveTheSceneIndex) {
    follow();
    std::vector<const Timeline::Clip*> clips;
    edit([&](Timeline::Object& w) {
        for (int i = 0; i < 6; ++i)
            clips.push_back(newVideoWithAudio(w, i * 2000, 2000));
    });
    const QRectF gone = item(clips[1])->sceneBoundingRect().united(item(clips[4])->sceneBoundingRect());
    ASSERT_FALSE(scene().items(gone).isEmpty()) << "the index holds the items";
    std::vector<QPointer<StickyArea>> removed;
    std::set<const QGraphicsItem*> removedItems;
    for (const Timeline::Clip* clip : {clips[1], clips[2], clips[3], clips[4]}) {
        removed.emplace_back(dynamic_cast<TimelineScene::VideoClipItem*>(item(clip)));
        removedItems.insert(item(clip));
    }
    for (const auto& [slave, link] : timeline->links)
        if (std::find(clips.begin() + 1, clips.begin() + 5, link.master) != clips.begin() + 5)
            removedItems.insert(item(slave));
    ASSERT_EQ(removedItems.size(), 8u);
    edit([&](Timeline::Object& w) {
        for (int i = 1; i < 5; ++i) {
            const Timeline::Clip* audio = nullptr;
            for (const auto& [slave, link] : w.links)
                if (link.master == clips[i])
                    audio = slave;
            w.clips.erase(audio);
            w.clips.erase(clips[i]);
        }
    });
    EXPECT_EQ(pendingDeletions(), 1);
    QCoreApplication::processEvents();
    for (const auto& object : removed)
        EXPECT_TRUE(object.isNull());
    EXPECT_EQ(scene().clipItemCount(), 4);
    // What the scene still finds there is no removed clip's.
    for (QGraphicsItem* found : scene().items(gone))
        EXPECT_EQ(removedItems.count(found), 0u);
    EXPECT_TRUE(holds(TrackTypes::MainVideo, clips[5]));
}

TEST_F(MirrorTest, AnAddedTitleShowsTheLineToItsVideoAndARemovedOneNone) {
    follow();
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* linked = nullptr;
    const Timeline::Clip* later = nullptr;
    edit([&](Timeline::Object& w) {
        video = newClip(w, TrackTypes::MainVideo, 0, 10000);
        linked = newClip(w, TrackTypes::Titles, 500, 1000, video, 500);
    });
    // Over the video, without a link of its own, on a track laid out already.
    edit([&](Timeline::Object& w) { later = newClip(w, TrackTypes::Titles, 4000, 1000); });
    StickyLinksSynchronizer* links = scene().links();
    for (const Timeline::Clip* title : {linked, later}) {
        auto* line = dynamic_cast<TimelineScene::LinkItem*>(links->slaveIndicator(item(title)).data());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->parentItem(), item(title));
        EXPECT_EQ(line->line().x1(), item(title)->sceneBoundingRect().left());
    }
    EXPECT_TRUE(links->slaveIndicator(item(video)).isNull());

    TimelineScene::ClipItem* gone = item(later);
    edit([&](Timeline::Object& w) { w.clips.erase(later); });
    // Taken off its track, the item is given no line again.
    EXPECT_TRUE(links->slaveIndicator(gone).isNull());
    EXPECT_EQ(gone->childItems().size(), 0);
}

TEST_F(MirrorTest, AChangeArrivingDuringADragAbortsItAndTheModelWins) {
    follow();
    const Timeline::Clip* first = nullptr;
    const Timeline::Clip* second = nullptr;
    edit([&](Timeline::Object& w) {
        first = newClip(w, TrackTypes::MainVideo, 0, 3000);
        second = newClip(w, TrackTypes::MainVideo, 3000, 3000);
    });
    widget.setScale(22);
    startDrag(first, QPoint(200, 0));
    ASSERT_TRUE(scene().moveController()->dragInProgress());
    ASSERT_TRUE(scene().editInProgress());

    edit([&](Timeline::Object& w) { w.clips.at(second).duration = 2000; });
    EXPECT_FALSE(scene().moveController()->dragInProgress());
    EXPECT_EQ(item(first)->x(), 0);
    EXPECT_EQ(item(second)->x(), 3000);
    EXPECT_EQ(item(second)->boundingRect().width(), 2000);
    EXPECT_TRUE(holds(TrackTypes::MainVideo, first));
}

TEST_F(MirrorTest, AClipAddedOnARowOutOfViewIsScrolledIntoView) {
    follow();
    // Music on eight rows, more than the view shows.
    std::vector<const Timeline::Clip*> rows;
    edit([&](Timeline::Object& w) {
        for (int level = 0; level < 8; ++level) {
            rows.push_back(newClip(w, TrackTypes::MainAudio, 0, 5000));
            w.clips.at(rows.back()).trackLevel = level;
        }
    });
    ASSERT_TRUE(waitForPlayhead());
    const auto inView = [&](const Timeline::Clip* clip) {
        const QRectF shown = scene().viewportArea();
        const QRectF bounds = item(clip)->sceneBoundingRect();
        return bounds.top() >= shown.top() && bounds.bottom() <= shown.bottom();
    };
    view().verticalScrollBar()->setValue(view().verticalScrollBar()->minimum());
    ASSERT_FALSE(inView(rows.back())) << "the lowest row lies below the view";

    const Timeline::Clip* added = nullptr;
    edit([&](Timeline::Object& w) {
        added = newClip(w, TrackTypes::MainAudio, 1000, 3000);
        w.clips.at(added).trackLevel = 8;
    });
    ASSERT_EQ(timeline->clips.at(added).trackLevel, 8);
    EXPECT_TRUE(inView(added));

    // And back up for one on the top row.
    edit([&](Timeline::Object& w) { added = newClip(w, TrackTypes::Titles, 0, 2000); });
    EXPECT_TRUE(inView(added));
}

TEST_F(MirrorTest, WithoutASelectionSetAddedClipsAreOfferedAsANewOne) {
    SelectionOffers offers;
    BareTimelines owner;
    auto bare = std::make_unique<Timeline::Object>();
    owner.own(bare.get());
    widget.setTimeline(bare.get());
    ASSERT_EQ(bare->selection, nullptr);
    const Timeline::Clip* music = nullptr;
    owner.edit(bare.get(), [&](Timeline::Object& w) { music = newClip(w, TrackTypes::MainAudio, 0, 3000); });
    ASSERT_NE(item(music), nullptr);
    EXPECT_EQ(offers.offered, (std::vector<std::set<const Timeline::Clip*>>{{music}}));

    widget.setTimeline(nullptr);
    owner.drop(bare.get());
    QCoreApplication::processEvents();
    delete music;
}

}  // namespace
}  // namespace TimelineViewTests
