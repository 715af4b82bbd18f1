// Hiding and muting tracks from their headers: one change of the timeline
// and one statistics event per click that changes something.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/TrackHeaderItem.h"
#include "view/Timeline/Items/TrackHeaderWidgetForm.h"

#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <interface/Statistics/Object.h>

#include <QtTest/QTest>
#include <QtWidgets/QGraphicsProxyWidget>
#include <QtWidgets/QToolButton>

#include <string>
#include <vector>

namespace TimelineViewTests {
namespace {

class InteractionsHeard : public PubSub::Subscriber<Statistics::WidgetInteractionNotification> {
public:
    InteractionsHeard() : PubSub::Agent("TimelineViewTests::InteractionsHeard") {
        subscribeAll(typeid(Statistics::Object).name());
    }
    void notify(const Statistics::WidgetInteractionNotification& message) override {
        events.push_back(message.eventName);
    }
    std::vector<std::string> events;
};

class TrackFlagsTest : public TimelineViewTest {
protected:
    void SetUp() override {
        follow();
        edit([](Timeline::Object& w) {
            const Timeline::Clip* video = newVideoWithAudio(w, 0, 5000);
            newClip(w, TrackTypes::Titles, 500, 2000, video, 500);
            newClip(w, TrackTypes::MainAudio, 0, 4000);
        });
    }
    // A click on a header's button where the view shows it.
    void click(TrackTypes::TrackType track, bool hideButton) {
        TimelineScene::TrackHeaderItem& header = *scene().trackInfo(track).header;
        QToolButton* button = hideButton ? header.form().hide : header.form().mute;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << track;
        view().ensureVisible(&header, 0, 0);
        const QTransform device = header.proxyWidget()->deviceTransform(view().viewportTransform());
        const QPoint at = device.map(QPointF(button->geometry().center())).toPoint();
        QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    InteractionsHeard heard;
};

TEST_F(TrackFlagsTest, EachClickOnAHeaderButtonChangesTheTrackOnceAndIsCounted) {
    const struct {
        const char* name;
        TrackTypes::TrackType track;
        bool hide;
        bool on;
    } rows[] = {{"hide titles", TrackTypes::Titles, true, true},
                {"hide video", TrackTypes::MainVideo, true, true},
                {"mute music", TrackTypes::MainAudio, false, true},
                {"mute video", TrackTypes::MainVideo, false, true},
                {"show titles", TrackTypes::Titles, true, false},
                {"unmute music", TrackTypes::MainAudio, false, false}};
    std::vector<std::string> expected;
    for (const auto& row : rows) {
        const int changes = requester.changes;
        click(row.track, row.hide);
        expected.push_back(row.hide ? "TRACK_HIDE_CLICK" : "TRACK_MUTE_CLICK");
        EXPECT_EQ(requester.changes, changes + 1) << row.name;
        const auto& tracks = row.hide ? timeline->hiddenTracks : timeline->mutedTracks;
        EXPECT_EQ(tracks.count(row.track) != 0, row.on) << row.name;
        EXPECT_EQ(heard.events, expected) << row.name;
    }
    EXPECT_EQ(timeline->hiddenTracks, (std::set<TrackTypes::TrackType>{TrackTypes::MainVideo}));
    EXPECT_EQ(timeline->mutedTracks, (std::set<TrackTypes::TrackType>{TrackTypes::MainVideo}));
}

TEST_F(TrackFlagsTest, AskingForTheStateATrackHasSendsNothing) {
    const int changes = requester.changes;
    scene().hideTrack(TrackTypes::Titles, true);
    scene().hideTrack(TrackTypes::Titles, true);
    scene().muteTrack(TrackTypes::MainAudio, false);
    EXPECT_EQ(requester.changes, changes + 1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"TRACK_HIDE_CLICK"});
    EXPECT_EQ(timeline->hiddenTracks, (std::set<TrackTypes::TrackType>{TrackTypes::Titles}));
}

}  // namespace
}  // namespace TimelineViewTests
