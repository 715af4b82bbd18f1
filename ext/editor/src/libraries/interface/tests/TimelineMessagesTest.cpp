#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/View.h>
#include <interface/Transition/Object.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Splits = std::map<const Timeline::Clip*, long long>;

// Keeps a copy of every M it hears, on one timeline or on all of them.
template <class M>
class Recorder : public PubSub::Subscriber<M> {
public:
    Recorder() : PubSub::Agent("Recorder") { this->subscribeAll(typeid(Timeline::Object).name()); }
    explicit Recorder(const Timeline::Object* timeline) : PubSub::Agent("Recorder") { this->subscribe(timeline); }
    void notify(const M& message) override { received.push_back(message); }
    std::vector<M> received;
};

// A participant that edits through its timeline view, as the edit panel does.
class Sender : public Timeline::View {
public:
    Sender() : PubSub::Agent("Sender") {}
    void timelineChanged(const Timeline::Object*, const Timeline::Object*) override { ++changes; }
    int changes = 0;
};

TEST(TimelineViewTest, SplitClipsPublishesOneRequestRoutedByTheTimeline) {
    Timeline::Object timeline, other;
    Timeline::Clip first, second;
    const struct {
        const char* name;
        Splits splits;
    } rows[] = {
        {"two clips", {{&first, 500}, {&second, 1200}}},
        {"no clip: sent all the same", {}},
    };
    for (const auto& row : rows) {
        Recorder<Timeline::SplitRequest> ofAll, ofTimeline(&timeline), ofOther(&other);
        Sender sender;
        sender.splitClips(&timeline, row.splits);

        ASSERT_EQ(ofAll.received.size(), 1u) << row.name;
        EXPECT_EQ(ofAll.received[0].object, &timeline) << row.name;
        EXPECT_EQ(ofAll.received[0].splits, row.splits) << row.name;
        EXPECT_EQ(ofTimeline.received.size(), 1u) << row.name;
        EXPECT_TRUE(ofOther.received.empty()) << row.name;
    }
}

TEST(TimelineViewTest, SplitRequestKeepsItsOwnCopyOfTheMap) {
    Timeline::Object timeline;
    Timeline::Clip clip;
    Splits splits{{&clip, 700}};
    const Timeline::SplitRequest request(&timeline, splits);
    splits[&clip] = 1;
    splits.clear();
    EXPECT_EQ(request.splits, (Splits{{&clip, 700}}));
}

TEST(TimelineViewTest, AddOverlayClipAsksForThePlayheadAndAFreeTrack) {
    Timeline::Clip video, title;
    Composition::Marker playhead;
    playhead.position = 2500;
    Composition::Object withPlayhead, withoutMarker;
    withPlayhead.marker = &playhead;

    struct Row {
        const char* name;
        std::vector<TrackTypes::TrackType> clipTracks;
        const Composition::Object* composition;
        long long position;
        TrackTypes::TrackType track;
    };
    const Row rows[] = {
        {"empty timeline", {}, nullptr, 0, TrackTypes::MainVideo},
        {"main video holds a clip", {TrackTypes::MainVideo}, &withPlayhead, 2500, TrackTypes::Titles},
        {"only a title: main video is free", {TrackTypes::Titles}, &withPlayhead, 2500, TrackTypes::MainVideo},
        {"composition without a playhead", {TrackTypes::MainVideo, TrackTypes::Titles}, &withoutMarker, 0,
         TrackTypes::Titles},
    };
    const Timeline::Clip* clips[] = {&video, &title};
    Overlay::Preset preset;
    for (const Row& row : rows) {
        Timeline::Object timeline;
        timeline.composition = row.composition;
        for (std::size_t i = 0; i < row.clipTracks.size(); ++i)
            timeline.clips[clips[i]].track = row.clipTracks[i];

        Recorder<Timeline::OverlayAddRequest> controller;
        Sender sender;
        sender.addOverlayClip(&timeline, &preset);

        ASSERT_EQ(controller.received.size(), 1u) << row.name;
        const Timeline::OverlayAddRequest& request = controller.received[0];
        EXPECT_EQ(request.object, &timeline) << row.name;
        EXPECT_EQ(request.preset, &preset) << row.name;
        EXPECT_EQ(request.position, row.position) << row.name;
        EXPECT_EQ(request.track, row.track) << row.name;
    }
}

// Owns the timeline and applies splits to it, as the timeline controller does.
class TimelineOwner : public Timeline::Details::ObjectViewBase, public PubSub::Subscriber<Timeline::SplitRequest> {
public:
    explicit TimelineOwner(Timeline::Object* timeline) : PubSub::Agent("TimelineOwner") {
        doAdd(timeline, true);
        subscribeAll(typeid(Timeline::Object).name());
    }
    void notify(const Timeline::SplitRequest& request) override {
        auto wanted = timelineChange(request.object);
        for (const auto& [clip, offset] : request.splits)
            wanted->clips[clip].duration = offset;
    }
};

TEST(TimelineViewTest, AnEditingRequestIsAnsweredOnlyByTheTimelinesChange) {
    Timeline::Object timeline;
    Timeline::Clip clip;
    timeline.clips[&clip].duration = 3000;
    TimelineOwner owner(&timeline);
    Sender sender;
    sender.timelineObserve(&timeline);
    sender.changes = 0;

    sender.splitClips(&timeline, {{&clip, 1200}});

    EXPECT_EQ(sender.changes, 1) << "the change reaches the sender before its call returns";
    EXPECT_EQ(timeline.clips.at(&clip).duration, 1200);
}

struct TrackedTransition : Transition::Object {
    explicit TrackedTransition(int* deaths) : deaths(deaths) {}
    ~TrackedTransition() override { ++*deaths; }
    int* deaths;
};

class TransitionTaker : public PubSub::Subscriber<Timeline::TransitionAddRequest> {
public:
    TransitionTaker() : PubSub::Agent("TransitionTaker") { subscribeAll(typeid(Timeline::Object).name()); }
    void notify(const Timeline::TransitionAddRequest& request) override { kept.reset(request.transition); }
    std::unique_ptr<Transition::Object> kept;
};

TEST(TimelineRequestTest, TheTransitionPassesToTheHandler) {
    Timeline::Object timeline;
    Timeline::Clip clip;
    int deaths = 0;
    auto taker = std::make_unique<TransitionTaker>();
    {
        Timeline::TransitionAddRequest request(&timeline);
        request.clip = &clip;
        request.transition = new TrackedTransition(&deaths);
        request.halfDuration = Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION;
        PubSub::publish(request);
    }
    EXPECT_EQ(deaths, 0) << "the message deleted what it handed over";
    ASSERT_NE(taker->kept, nullptr);
    taker.reset();
    EXPECT_EQ(deaths, 1);
}

}  // namespace
