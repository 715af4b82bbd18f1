#include "FileOwner.h"
#include "TimelineTestSupport.h"

#include <interface/Animation/Item.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;
using TestSupport::FileOwner;
using Kinds = std::vector<std::string>;

// Counts its deletions.
struct TrackedTimeline : Timeline::Object {
    explicit TrackedTimeline(int* deaths) : deaths(deaths) {}
    ~TrackedTimeline() override { ++*deaths; }
    int* deaths;
};

struct TrackedTransition : Transition::Object {
    explicit TrackedTransition(int* deaths) : deaths(deaths) {}
    ~TrackedTransition() override { ++*deaths; }
    int* deaths;
};

struct TrackedPreset : Overlay::Preset {
    TrackedPreset(int type, int* deaths) : deaths(deaths) { this->type = type; }
    ~TrackedPreset() override { ++*deaths; }
    int* deaths;
};

class TimelineControllerTest : public testing::Test {
public:
    // A new timeline with the clips, handed to the controller.
    const Timeline::Object* add(const std::vector<ClipShape>& shapes, Timeline::Object* timeline = nullptr) {
        if (!timeline)
            timeline = new Timeline::Object;
        clips = place(*timeline, shapes);
        requester.add(timeline);
        return timeline;
    }
    const Timeline::Clip* clip(char id) const { return clips.at(id); }
    const Timeline::ClipTiming& timingOf(const Timeline::Object* timeline, char id) const {
        return timeline->clips.at(clip(id));
    }

    Journal journal;
    std::unique_ptr<Timeline::Controller> controller = std::make_unique<Timeline::Controller>();
    Requester requester;
    Clips clips;
};

TEST_F(TimelineControllerTest, AnAddedTimelineHasItsClipsAndASelectionBeforeItIsAnnounced) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), linkedAudio('a', 'A', 0, 1000)});

    EXPECT_EQ(journal.kinds(), (Kinds{"Added<Clip>", "Added<Clip>", "Added<Selection>", "Added<Timeline>"}));
    EXPECT_EQ(clip('A')->timeline, timeline);
    EXPECT_EQ(clip('a')->timeline, timeline);
    ASSERT_NE(timeline->selection, nullptr);
    EXPECT_TRUE(requester.selectionIsObserved(timeline->selection));
    EXPECT_TRUE(requester.clipIsObserved(clip('A')));
}

TEST_F(TimelineControllerTest, ARemovedTimelineIsDeletedOnceAfterItsSelectionAndClipsGo) {
    int deaths = 0;
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000)}, new TrackedTimeline(&deaths));
    const auto* selection = timeline->selection;
    journal.clear();

    requester.remove(timeline);

    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(journal.kinds(), (Kinds{"Removed<Timeline>", "Removed<Selection>", "Removed<Clip>"}));
    EXPECT_EQ(journal.count("Removed<Selection>", selection), 1);
    controller.reset();
    EXPECT_EQ(deaths, 1) << "the controller deleted a removed timeline again";
}

TEST_F(TimelineControllerTest, TimelinesStillOwnedGoWithTheController) {
    int deaths = 0;
    add({mainClip('A', 0, 1000)}, new TrackedTimeline(&deaths));
    add({}, new TrackedTimeline(&deaths));
    journal.clear();

    controller.reset();

    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(journal.count("Removed<Timeline>"), 2);
    EXPECT_EQ(journal.count("Removed<Clip>"), 1);
}

// One edit of each kind, on a timeline of two main clips A and B, each
// with linked audio, and a title T on A.
struct EditRow {
    const char* name;
    std::function<void(TimelineControllerTest&, const Timeline::Object*)> edit;
};

void PrintTo(const EditRow& row, std::ostream* out) {
    *out << row.name;
}

class OneChangePerEditTest : public TimelineControllerTest, public testing::WithParamInterface<EditRow> {};

TEST_P(OneChangePerEditTest, EachCommittedEditPublishesOneChange) {
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000), mainClip('B', 4000, 3000),
             linkedAudio('b', 'B', 4000, 3000), onTrack(TrackTypes::Titles, 'T', 1000, 500, 'A', 1000)});
    journal.clear();

    GetParam().edit(*this, timeline);

    EXPECT_EQ(journal.count("Changed<Timeline>"), 1) << GetParam().name;
    EXPECT_EQ(journal.count("Changed<Timeline>", timeline), 1) << GetParam().name;
}

const EditRow edits[] = {
    {"move",
     [](TimelineControllerTest& t, const Timeline::Object* timeline) {
         t.requester.edit(timeline, [&](Timeline::Object& w) { w.clips.at(t.clip('B')).timestamp = 0; });
     }},
    {"trim",
     [](TimelineControllerTest& t, const Timeline::Object* timeline) {
         t.requester.edit(timeline, [&](Timeline::Object& w) { w.clips.at(t.clip('A')).duration = 500; });
     }},
    {"delete",
     [](TimelineControllerTest& t, const Timeline::Object* timeline) {
         t.requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(t.clip('A')); });
     }},
    {"nothing changed",
     [](TimelineControllerTest& t, const Timeline::Object* timeline) { t.requester.edit(timeline, [](auto&) {}); }},
    {"title added",
     [](TimelineControllerTest& t, const Timeline::Object* timeline) {
         Timeline::OverlayAddRequest request(timeline);
         request.preset = new Overlay::Preset;
         request.track = TrackTypes::Titles;
         PubSub::publish(request);
     }},
    {"transition added",
     [](TimelineControllerTest& t, const Timeline::Object* timeline) {
         Timeline::TransitionAddRequest request(timeline);
         request.clip = t.clip('A');
         request.transition = new Transition::Object;
         request.halfDuration = Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION;
         PubSub::publish(request);
     }},
};

INSTANTIATE_TEST_SUITE_P(Edits, OneChangePerEditTest, testing::ValuesIn(edits),
                         [](const testing::TestParamInfo<EditRow>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST_F(TimelineControllerTest, ClipsThatLeaveAreAnnouncedAfterTheChangeAndDeletedWithTheirParts) {
    int deaths = 0;
    const Timeline::Object* timeline = add({mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000)});
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('A')); });
    EXPECT_TRUE(timeline->clips.empty());
    EXPECT_EQ(journal.count("Removed<Clip>", clip('A')), 1);
    EXPECT_EQ(journal.count("Removed<Clip>", clip('a')), 1);
    const Kinds kinds = journal.kinds();
    EXPECT_EQ(Kinds(kinds.end() - 3, kinds.end()), (Kinds{"Changed<Timeline>", "Removed<Clip>", "Removed<Clip>"}));

    auto* transition = new TrackedTransition(&deaths);
    auto* added = new Timeline::Clip;
    added->type = Timeline::Clip::Video;
    added->transition = transition;
    added->unlimitedDuration = true;
    // The request hands the new clip over with its transition.
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips[added].track = TrackTypes::MainVideo; });
    ASSERT_EQ(timeline->clips.count(added), 1u);
    EXPECT_EQ(added->timeline, timeline);
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.clear(); });
    EXPECT_EQ(deaths, 1) << "the clip's transition goes with the clip";
}

TEST_F(TimelineControllerTest, ClipsThatTheControllersOwnEditsDropAreLetGo) {
    // Added as it stands: the title lies past the end of its main clip.
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 4000), mainClip('B', 4000, 4000), onTrack(TrackTypes::Titles, 'T', 4500, 500, 'A', 4500)});
    Timeline::TransitionAddRequest request(timeline);
    request.clip = clip('A');
    request.transition = new Transition::Object;
    request.halfDuration = 500;
    PubSub::publish(request);

    EXPECT_EQ(timingOf(timeline, 'A').transitionHalf, 500);
    EXPECT_EQ(timeline->clips.count(clip('T')), 0u);
    EXPECT_EQ(journal.count("Removed<Clip>", clip('T')), 1) << "the dropped title keeps no engine";
}

TEST_F(TimelineControllerTest, AClipLeavesOnlyWithAChangeOfItsTimeline) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 4000)});
    requester.removeClip(clip('A'));
    EXPECT_EQ(timeline->clips.count(clip('A')), 1u);
    EXPECT_EQ(journal.count("Removed<Clip>"), 0);
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.clear(); });
    EXPECT_EQ(journal.count("Removed<Clip>", clip('A')), 1);
}

TEST_F(TimelineControllerTest, AClipNameKeepsOnlyWhatAProjectFileCanHold) {
    // Names come from file names and typing; the project file could not
    // save a control character, so it never reaches the clip.
    Types::String named = QStringLiteral("Road") + QChar(0x01) + QStringLiteral("trip");
    Timeline::Object* timeline = new Timeline::Object;
    clips = place(*timeline, {mainClip('A', 0, 4000)});
    const_cast<Timeline::Clip*>(clip('A'))->name = &named;
    requester.add(timeline);
    ASSERT_NE(clip('A')->name, nullptr);
    EXPECT_EQ(*clip('A')->name, QStringLiteral("Roadtrip"));

    Types::String renamed = QStringLiteral("Beach") + QChar(0xFFFF) + QStringLiteral(" day\t2");
    requester.changeClip(clip('A'), [&](Timeline::Clip& c) { c.name = &renamed; });
    EXPECT_EQ(*clip('A')->name, QStringLiteral("Beach day\t2"));
}

TEST_F(TimelineControllerTest, AClipOfAnotherTimelineStaysWhereItIs) {
    const Timeline::Object* first = add({mainClip('A', 0, 4000)});
    const Timeline::Clip* a = clip('A');
    const Timeline::Object* second = add({mainClip('B', 0, 2000)});
    requester.edit(second, [&](Timeline::Object& w) { w.clips[a] = first->clips.at(a); });

    EXPECT_EQ(second->clips.count(a), 0u);
    ASSERT_EQ(first->clips.count(a), 1u);
    EXPECT_EQ(a->timeline, first);
    EXPECT_EQ(journal.count("Removed<Clip>", a), 0);
    requester.remove(first);
    EXPECT_EQ(journal.count("Removed<Clip>", a), 1);
}

TEST_F(TimelineControllerTest, OverlayClipsTakeTheirPresetsLengthAndTrack) {
    struct Row {
        const char* name;
        std::vector<ClipShape> before;
        int presetType;
        TrackType requested;
        long long position;
        TrackType track;
        long long start;
        long long duration;
    };
    const Row rows[] = {
        {"title beside a main clip", {mainClip('A', 0, 10000)}, 1, TrackTypes::Titles, 2500, TrackTypes::Titles, 2500,
         6000},
        {"callout", {mainClip('A', 0, 10000)}, 2, TrackTypes::Titles, 0, TrackTypes::Titles, 0, 3000},
        {"sticker", {mainClip('A', 0, 10000)}, 3, TrackTypes::Titles, 100, TrackTypes::Titles, 100, 3000},
        {"unknown kind", {mainClip('A', 0, 10000)}, 0, TrackTypes::Titles, 100, TrackTypes::Titles, 100, 10},
        {"the first clip goes to the main video track", {}, 1, TrackTypes::Titles, 2500, TrackTypes::MainVideo, 0,
         6000},
    };
    for (const Row& row : rows) {
        int deaths = 0;
        const Timeline::Object* timeline = add(row.before);
        Timeline::OverlayAddRequest request(timeline);
        request.preset = new TrackedPreset(row.presetType, &deaths);
        request.position = row.position;
        request.track = row.requested;
        PubSub::publish(request);

        const Timeline::Clip* added = nullptr;
        for (const auto& entry : timeline->clips)
            if (entry.first->overlay == request.preset)
                added = entry.first;
        ASSERT_NE(added, nullptr) << row.name;
        const Timeline::ClipTiming& timing = timeline->clips.at(added);
        EXPECT_EQ(added->type, Timeline::Clip::Overlay) << row.name;
        EXPECT_TRUE(added->unlimitedDuration) << row.name;
        ASSERT_NE(added->name, nullptr) << row.name;
        EXPECT_TRUE(added->name->isEmpty()) << row.name;
        EXPECT_EQ(timing.track, row.track) << row.name;
        EXPECT_EQ(timing.timestamp, row.start) << row.name;
        EXPECT_EQ(timing.duration, row.duration) << row.name;
        requester.remove(timeline);
        EXPECT_EQ(deaths, 1) << row.name << ": the preset goes with its clip";
    }
}

TEST_F(TimelineControllerTest, AnOverlayRequestWithoutAPresetChangesNothing) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000)});
    journal.clear();
    Timeline::OverlayAddRequest request(timeline);
    PubSub::publish(request);
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(TimelineControllerTest, TransitionHalvesFitTheClipAndItsNeighbours) {
    struct Row {
        const char* name;
        std::vector<ClipShape> before;
        char target;
        bool replace;  // the clip has a transition already
        long long half;  // 0: none fits, the transition is deleted
    };
    const Row rows[] = {
        {"half of a 1500 ms clip", {mainClip('A', 0, 3000), mainClip('B', 3000, 1500), mainClip('C', 4500, 3000)},
         'B', false, 750},
        {"the requested half when it fits", {mainClip('A', 0, 5000), mainClip('B', 5000, 5000)}, 'A', false, 1000},
        {"the next clip less its own half", {mainClip('A', 0, 5000), mainClip('B', 5000, 1200, 400),
                                             mainClip('C', 6200, 3000)}, 'A', false, 400},
        {"a 15 ms clip takes none", {mainClip('A', 0, 3000), mainClip('B', 3000, 15), mainClip('C', 3015, 3000)},
         'B', false, 0},
        {"a replaced transition keeps its half", {mainClip('A', 0, 5000, 300), mainClip('B', 5000, 5000)}, 'A',
         true, 300},
        {"none off the main video track", {mainClip('A', 0, 5000), onTrack(TrackTypes::Titles, 'T', 0, 3000, 'A')},
         'T', false, 0},
    };
    for (const Row& row : rows) {
        int deaths = 0;
        const Timeline::Object* timeline = add(row.before);
        int replacedDeaths = 0;
        if (row.replace)
            requester.changeClip(clip(row.target),
                                 [&](Timeline::Clip& c) { c.transition = new TrackedTransition(&replacedDeaths); });
        Timeline::TransitionAddRequest request(timeline);
        request.clip = clip(row.target);
        auto* transition = new TrackedTransition(&deaths);
        request.transition = transition;
        request.halfDuration = Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION;
        PubSub::publish(request);

        const Timeline::ClipTiming& timing = timingOf(timeline, row.target);
        if (row.half == 0) {
            EXPECT_EQ(deaths, 1) << row.name << ": the transition is deleted";
            EXPECT_EQ(timing.transitionHalf, 0) << row.name;
        } else {
            EXPECT_EQ(deaths, 0) << row.name;
            EXPECT_EQ(clip(row.target)->transition, transition) << row.name;
            EXPECT_EQ(timing.transitionHalf, row.half) << row.name;
            // The composition may play the replaced one until its rebuild.
            EXPECT_TRUE(TestSupport::pumpUntil([&] { return replacedDeaths == (row.replace ? 1 : 0); }))
                << row.name << ": a replaced transition is deleted";
        }
        requester.remove(timeline);
    }
}

TEST_F(TimelineControllerTest, AClipAddRequestHandsItsFileToTheMediaOwnerUntilTheTimelineGoes) {
    FileOwner files;
    const Timeline::Object* timeline = add({});
    const Types::String path("voice.wav");
    Timeline::ClipAddRequest request(timeline);
    request.path = &path;
    request.track = TrackTypes::SecondAudio;
    request.select = true;
    PubSub::publish(request);

    EXPECT_EQ(files.paths, std::vector<QString>{"voice.wav"});
    EXPECT_EQ(files.opening, std::vector<bool>{true});
    EXPECT_EQ(files.held(), 1u);
    requester.remove(timeline);
    EXPECT_EQ(files.removed, 1);
}

TEST_F(TimelineControllerTest, TheFilesOfAddedClipsGoToTheMediaOwnerAndLeaveWithTheirLastClip) {
    FileOwner files;
    const Types::String path("clip.mp4");
    auto* file = new Media::File;
    file->path = &path;
    auto* timeline = new Timeline::Object;
    clips = place(*timeline, {mainClip('A', 0, 1000), linkedAudio('a', 'A', 0, 1000)});
    for (char id : {'A', 'a'})
        const_cast<Timeline::Clip*>(clip(id))->file = file;
    requester.add(timeline);
    EXPECT_EQ(files.paths, std::vector<QString>{"clip.mp4"}) << "one add for the file of both clips";

    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('a')); });
    EXPECT_EQ(files.removed, 0) << "the video clip still uses the file";
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.clear(); });
    EXPECT_EQ(files.removed, 1);
}

TEST_F(TimelineControllerTest, TheSelectionLosesClipsThatLeaveInTheSameChange) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), mainClip('B', 1000, 1000)});
    requester.select(timeline->selection, {clip('A'), clip('B')});
    journal.clear();

    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('A')); });

    EXPECT_EQ(timeline->selection->items, std::set<const Timeline::Clip*>{clip('B')});
    EXPECT_EQ(journal.kinds()[0], "Changed<Selection>");
    EXPECT_EQ(journal.count("Changed<Timeline>"), 1);
}

TEST_F(TimelineControllerTest, AClipSelectedOutsideTheTimelineStaysOnlyIfTheNextChangeAddsIt) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 1000), mainClip('B', 1000, 1000)});
    auto stranger = std::make_unique<Timeline::Clip>();
    auto* later = new Timeline::Clip;
    later->type = Timeline::Clip::Video;
    later->unlimitedDuration = true;
    requester.select(timeline->selection, {clip('A'), stranger.get(), later});

    requester.edit(timeline, [&](Timeline::Object& w) {
        Timeline::ClipTiming& timing = w.clips[later];
        timing.track = TrackTypes::MainVideo;
        timing.timestamp = 2000;
        timing.duration = 1000;
    });
    EXPECT_EQ(timeline->selection->items, (std::set<const Timeline::Clip*>{clip('A'), later}));

    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(later); });
    EXPECT_EQ(timeline->selection->items, std::set<const Timeline::Clip*>{clip('A')});
}

TEST_F(TimelineControllerTest, SelectingAVideoSelectsItsLinkedAudio) {
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 1000), linkedAudio('a', 'A', 0, 1000), mainClip('B', 1000, 1000),
             linkedAudio('b', 'B', 1000, 1000)});
    requester.select(timeline->selection, {clip('A')});
    EXPECT_EQ(timeline->selection->items, (std::set<const Timeline::Clip*>{clip('A'), clip('a')}));
    requester.select(timeline->selection, {clip('b')});
    EXPECT_EQ(timeline->selection->items, std::set<const Timeline::Clip*>{clip('b')})
        << "selecting the linked audio alone does not select its video";
}

TEST_F(TimelineControllerTest, MarksOfTracksLeftEmptyGo) {
    const Timeline::Object* timeline = add({mainClip('A', 0, 5000), onTrack(TrackTypes::OverlayVideo, 'O', 0, 1000, 'A'),
                                            onTrack(TrackTypes::MainAudio, 'M', 0, 1000)});
    requester.edit(timeline, [&](Timeline::Object& w) {
        w.hiddenTracks = {TrackTypes::OverlayVideo, TrackTypes::MainVideo};
        w.mutedTracks = {TrackTypes::MainAudio, TrackTypes::SecondAudio};
    });
    EXPECT_EQ(timeline->hiddenTracks, (std::set<TrackType>{TrackTypes::MainVideo, TrackTypes::OverlayVideo}));
    EXPECT_EQ(timeline->mutedTracks, std::set<TrackType>{TrackTypes::MainAudio}) << "an empty track keeps no mark";

    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('O')); });
    EXPECT_EQ(timeline->hiddenTracks, std::set<TrackType>{TrackTypes::MainVideo});
}

TEST_F(TimelineControllerTest, AVideoOnTheOverlayTrackHasAPictureInPictureEffect) {
    PipCatalogue catalogue;
    const Timeline::Object* timeline =
        add({mainClip('A', 0, 5000), mainClip('B', 5000, 3000), mainClip('C', 8000, 3000)});
    requester.changeClip(clip('C'), [](Timeline::Clip& c) { c.moveEnvelope = new Envelope::Transformation; });

    for (char id : {'B', 'C'})
        requester.edit(timeline, [&](Timeline::Object& w) {
            w.clips.at(clip(id)).track = TrackTypes::OverlayVideo;
            w.clips.at(clip(id)).timestamp = 1000;
        });
    EXPECT_EQ(effectIds(clip('B')), std::vector<std::string>{"PictureInPicture"});
    EXPECT_EQ(effectIds(clip('C')), std::vector<std::string>{"Cutaway"}) << "a clip that moves its picture";

    EXPECT_EQ(catalogue.alive, 2);
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.at(clip('B')).track = TrackTypes::MainVideo; });
    EXPECT_TRUE(clip('B')->effects.empty());
    EXPECT_EQ(catalogue.alive, 1) << "the removed effect is deleted";
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.at(clip('C')).timestamp = 2000; });
    EXPECT_EQ(effectIds(clip('C')), std::vector<std::string>{"Cutaway"}) << "no change of track, no change of effects";
    requester.remove(timeline);
    EXPECT_EQ(catalogue.alive, 0) << "the effects go with their clips";
}

// Checks that following masters from every linked clip ends, each clip
// followed once.
bool linksFormAForest(const Timeline::Object& timeline) {
    std::set<const Timeline::Clip*> rooted;
    for (const auto& [slave, link] : timeline.links) {
        std::set<const Timeline::Clip*> walked;
        for (const Timeline::Clip* at = slave; at && !rooted.count(at);) {
            if (!walked.insert(at).second)
                return false;
            const auto next = timeline.links.find(at);
            at = next == timeline.links.end() ? nullptr : next->second.master;
        }
        rooted.insert(walked.begin(), walked.end());
    }
    return true;
}

TEST_F(TimelineControllerTest, ALinkThatWouldCloseACycleIsNotApplied) {
    const Timeline::Object* timeline =
        add({mainClip('M', 0, 10000), onTrack(TrackTypes::OverlayVideo, '1', 1000, 1000, 'M', 1000),
             onTrack(TrackTypes::OverlayVideo, '2', 3000, 1000, 'M', 3000)});
    requester.edit(timeline, [&](Timeline::Object& w) {
        w.links.at(clip('1')) = Timeline::Link();
        w.links.at(clip('1')).master = clip('2');
        w.links.at(clip('2')) = Timeline::Link();
        w.links.at(clip('2')).master = clip('1');
    });
    ASSERT_TRUE(linksFormAForest(*timeline));
    EXPECT_EQ(timeline->clipHeap(clip('M')).size(), 3u);
    const Timeline::Clip* kept = timeline->links.at(clip('1')).master == clip('M') ? clip('1') : clip('2');
    const Timeline::Clip* moved = kept == clip('1') ? clip('2') : clip('1');
    EXPECT_EQ(timeline->links.at(kept).master, clip('M')) << "the refused link leaves the old one in place";
    EXPECT_EQ(timeline->links.at(moved).master, kept) << "the other link of the request is applied";

    requester.edit(timeline, [&](Timeline::Object& w) { w.links[clip('M')].master = clip('M'); });
    EXPECT_EQ(timeline->links.count(clip('M')), 0u) << "a clip is never its own master";

    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('M')); });
    EXPECT_TRUE(timeline->clips.empty()) << "removing the root takes the whole tree";
}

TEST_F(TimelineControllerTest, ALongChainOfLinksIsTakenWholeAndItsCycleRefused) {
    // Each linked audio clip follows the one before, the first the main
    // clip; the last edit closes the chain into a cycle at its end.
    const long long length = 50000;
    const Timeline::Object* timeline = add({mainClip('M', 0, 10000)});
    std::vector<const Timeline::Clip*> chain{clip('M')};
    requester.edit(timeline, [&](Timeline::Object& w) {
        const Timeline::ClipTiming mirrored = TimelineTests::timingOf(linkedAudio('a', 'M', 0, 10000));
        for (long long i = 1; i < length; ++i) {
            const Timeline::Clip* audio = makeClip(linkedAudio('a', 'M', 0, 10000));
            w.clips[audio] = mirrored;
            w.links[audio].master = chain.back();
            chain.push_back(audio);
        }
    });

    ASSERT_EQ(timeline->clips.size(), std::size_t(length));
    ASSERT_EQ(timeline->links.size(), std::size_t(length - 1));
    for (std::size_t i = 1; i < chain.size(); ++i)
        ASSERT_EQ(timeline->links.at(chain[i]).master, chain[i - 1]) << "the link of clip " << i;
    EXPECT_EQ(timeline->clips.at(chain.back()).duration, 10000);

    requester.edit(timeline, [&](Timeline::Object& w) { w.links[chain[1]].master = chain.back(); });
    EXPECT_TRUE(linksFormAForest(*timeline));
    EXPECT_EQ(timeline->links.at(chain[1]).master, clip('M')) << "the refused link leaves the old one in place";
}

TEST_F(TimelineControllerTest, RemovingAClipOfALoadedCycleEnds) {
    // A project that arrives with a cycle of links is not corrected on its
    // add; editing it must still end.
    auto* timeline = new Timeline::Object;
    clips = place(*timeline, {mainClip('M', 0, 5000), onTrack(TrackTypes::OverlayVideo, '1', 0, 1000, '2'),
                              onTrack(TrackTypes::OverlayVideo, '2', 0, 1000, '1')});
    requester.add(timeline);
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(clip('1')); });
    EXPECT_EQ(timeline->clips.size(), 1u);
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.at(clip('M')).duration = 4000; });
    EXPECT_EQ(timeline->clips.at(clip('M')).duration, 4000);
}

}  // namespace
