#include <interface/Composition/Object.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Owns timelines and edits them directly, as the timeline controller does.
class Owner : public Timeline::Details::ObjectViewBase {
public:
    Owner() : PubSub::Agent("Owner") {}
    void own(Timeline::Object* timeline) { doAdd(timeline, true); }
    void drop(const Timeline::Object* timeline) { doRemove(timeline); }
    Message::View<Timeline::Object>::SetterChain edit(const Timeline::Object* timeline) {
        return timelineChange(timeline);
    }
};

// Follows timelines and notes what the timeline part brings along.
class Follower : public Timeline::View {
public:
    Follower() : PubSub::Agent("Follower") {}
    void compositionChanged(const Timeline::Object*, const Composition::Object* composition) override {
        compositions.push_back(composition);
    }
    bool follows(const Timeline::Clip* clip) const { return clipIsObserved(clip); }
    bool follows(const Selection::Set<Timeline::Clip>* set) const { return selectionIsObserved(set); }
    void own(Timeline::Clip* clip) { Message::View<Timeline::Clip>::doAdd(clip, true); }

    std::vector<const Composition::Object*> compositions;
};

class TimelineViewFollowTest : public testing::Test {
protected:
    TimelineViewFollowTest() {
        timeline.clips[&first].track = TrackTypes::MainVideo;
        timeline.selection = &selection;
        owner.own(&timeline);
    }

    Timeline::Clip first, second, third;
    Selection::Set<Timeline::Clip> selection, otherSelection;
    Timeline::Object timeline;
    Owner owner;
    Follower follower;
};

TEST_F(TimelineViewFollowTest, FollowingATimelineFollowsItsClipsAndSelectionAtOnce) {
    follower.timelineObserve(&timeline);
    EXPECT_TRUE(follower.follows(&first));
    EXPECT_EQ(follower.timelineOf(&first), &timeline);
    EXPECT_TRUE(follower.follows(&selection));
    EXPECT_EQ(follower.timelineOf(&selection), &timeline);
    EXPECT_TRUE(follower.compositions.empty()) << "no composition yet: nothing changed";
}

TEST_F(TimelineViewFollowTest, ClipsThatJoinAreFollowedAndThoseThatLeaveAreForgotten) {
    follower.timelineObserve(&timeline);
    {
        auto chain = owner.edit(&timeline);
        chain->clips.erase(&first);
        chain->clips[&second].track = TrackTypes::Titles;
        chain->clips[&third].track = TrackTypes::MainAudio;
    }
    EXPECT_FALSE(follower.follows(&first));
    EXPECT_EQ(follower.timelineOf(&first), nullptr);
    EXPECT_TRUE(follower.follows(&second));
    EXPECT_TRUE(follower.follows(&third));
    EXPECT_EQ(follower.timelineOf(&third), &timeline);
}

TEST_F(TimelineViewFollowTest, ManyClipsJoinAndLeaveInOneChangeEach) {
    std::vector<Timeline::Clip> many(40);
    follower.timelineObserve(&timeline);
    {
        auto chain = owner.edit(&timeline);
        for (const Timeline::Clip& clip : many)
            chain->clips[&clip].track = TrackTypes::MainAudio;
    }
    {
        auto chain = owner.edit(&timeline);
        for (std::size_t i = 0; i < many.size(); i += 2)
            chain->clips.erase(&many[i]);
    }
    for (std::size_t i = 0; i < many.size(); ++i) {
        const bool stays = i % 2 == 1;
        EXPECT_EQ(follower.follows(&many[i]), stays) << "clip " << i;
        EXPECT_EQ(follower.timelineOf(&many[i]), stays ? &timeline : nullptr) << "clip " << i;
    }
    EXPECT_EQ(follower.timelineOf(&first), &timeline);
}

TEST_F(TimelineViewFollowTest, ClipsThatAllLeftAreFollowedAgainWhenTheyComeBack) {
    follower.timelineObserve(&timeline);
    owner.edit(&timeline)->clips.clear();
    EXPECT_EQ(follower.timelineOf(&first), nullptr);
    {
        auto chain = owner.edit(&timeline);
        chain->clips[&first].track = TrackTypes::MainVideo;
        chain->clips[&second].track = TrackTypes::Titles;
    }
    EXPECT_TRUE(follower.follows(&first));
    EXPECT_EQ(follower.timelineOf(&first), &timeline);
    EXPECT_EQ(follower.timelineOf(&second), &timeline);
    EXPECT_FALSE(follower.follows(&third));
    EXPECT_EQ(follower.timelineOf(&third), nullptr);
}

TEST_F(TimelineViewFollowTest, AClipTheViewOwnsStaysFollowedWhenItLeaves) {
    follower.own(&first);
    follower.timelineObserve(&timeline);
    owner.edit(&timeline)->clips.clear();
    EXPECT_TRUE(follower.follows(&first));
    EXPECT_EQ(follower.timelineOf(&first), nullptr);
}

TEST_F(TimelineViewFollowTest, AReplacedSelectionSetIsForgottenAndTheNewOneFollowed) {
    follower.timelineObserve(&timeline);
    owner.edit(&timeline)->selection = &otherSelection;
    EXPECT_FALSE(follower.follows(&selection));
    EXPECT_EQ(follower.timelineOf(&selection), nullptr);
    EXPECT_TRUE(follower.follows(&otherSelection));
    owner.edit(&timeline)->selection = nullptr;
    EXPECT_FALSE(follower.follows(&otherSelection));
}

TEST_F(TimelineViewFollowTest, OnlyAChangedCompositionPointerIsReported) {
    Composition::Object composition;
    follower.timelineObserve(&timeline);
    owner.edit(&timeline)->clips[&second].track = TrackTypes::Titles;
    EXPECT_TRUE(follower.compositions.empty());
    owner.edit(&timeline)->composition = &composition;
    owner.edit(&timeline)->hiddenTracks.insert(TrackTypes::Titles);
    owner.edit(&timeline)->composition = nullptr;
    EXPECT_EQ(follower.compositions, (std::vector<const Composition::Object*>{&composition, nullptr}));
}

TEST_F(TimelineViewFollowTest, ARemovedTimelineTakesItsClipsAndSelectionAlong) {
    follower.timelineObserve(&timeline);
    owner.drop(&timeline);
    EXPECT_FALSE(follower.follows(&first));
    EXPECT_FALSE(follower.follows(&selection));
    EXPECT_FALSE(follower.timelineIsObserved(&timeline));
}

}  // namespace
