// An edit of timings and links rebuilds only the clips it touched and their
// neighbours; the composition must come out as a whole rebuild makes it.
#include "TimelineTestSupport.h"

#include <logic/Composition/Controller.h>
#include <logic/Connection/Synchronizer.h>
#include <logic/Timeline/CpstEngine.h>
#include <logic/Timeline/SourceProvider.h>
#include <logic/Timeline/Split.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Effect/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Messages.h>
#include <interface/Transition/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace {

using namespace TimelineTests;

// An opened file of one video and one audio track, as the media controller
// leaves it.
struct OpenedFile {
    OpenedFile() {
        range.to = 60000;
        composition.range = &range;
        composition.video = &video;
        composition.audio = &audio;
        video.file = &file;
        audio.file = &file;
        file.length = 60000;
        file.isOpened = true;
        file.videoTracks.push_back(&video);
        file.audioTracks.push_back(&audio);
        file.composition = &composition;
    }
    Media::File file;
    Media::File::Track::Video video;
    Media::File::Track::Audio audio;
    Composition::Object composition;
    Composition::Range range;
};

// A transition that notes its deletion. Larger than the timeline's own
// crossfades, so that none of them takes the address of a deleted one.
class KindTransition : public Transition::Object {
public:
    explicit KindTransition(Transition::OverlapStrategy overlap) : Transition::Object("Fade") {
        strategy = overlap;
        gone().erase(this);
    }
    ~KindTransition() override { gone().insert(this); }
    // The addresses of deleted transitions that no transition took again.
    static std::set<const void*>& gone() {
        static std::set<const void*> deleted;
        return deleted;
    }

private:
    char apart_[512] = {};
};

using Edit = std::function<void(Timeline::Object&, const Clips&)>;

struct EditCase {
    const char* name;
    // Applied one after the other, each as its own change request.
    std::vector<Edit> edits;
};

Timeline::ClipTiming& timing(Timeline::Object& w, const Clips& clips, char id) {
    return w.clips.at(clips.at(id));
}

// The file of the clips that an edit took off, for clips that a later edit
// of the case brings.
const Media::File* takenOffFile = nullptr;

// Removes the clip and its link.
void takeOff(Timeline::Object& w, const Clips& clips, char id) {
    w.clips.erase(clips.at(id));
    w.links.erase(clips.at(id));
}

// Cuts the main clip and its linked audio at `position` as a split request
// does: the second halves are new clips, the audio half linked to the video
// half.
void split(Timeline::Object& w, const Clips& clips, char id, long long position) {
    const Timeline::Clip* video = Timeline::singleSplit(&w, clips.at(id), position);
    const Timeline::Clip* audio = Timeline::singleSplit(&w, clips.at(char(std::tolower(id))), position);
    w.links[audio].master = video;
}

class TimelineCompositionUpdateTest : public testing::TestWithParam<EditCase> {
public:
    // A, C and E end in transitions (A a stretch, E a freeze), each main
    // clip has a linked audio, O sits on the overlay track with its own
    // linked audio and P is an overlay clip on the main video track.
    const Timeline::Object* add() {
        auto* timeline = new Timeline::Object;
        clips = place(*timeline, {mainClip('A', 0, 3000, 300), linkedAudio('a', 'A', 0, 3000, 300),
                                  mainClip('B', 3000, 3000), linkedAudio('b', 'B', 3000, 3000),
                                  mainClip('C', 6000, 3000, 300), linkedAudio('c', 'C', 6000, 3000, 300),
                                  mainClip('D', 9000, 3000), linkedAudio('d', 'D', 9000, 3000),
                                  mainClip('E', 12000, 3000, 200), linkedAudio('e', 'E', 12000, 3000, 200),
                                  mainClip('F', 15000, 3000), linkedAudio('f', 'F', 15000, 3000),
                                  onTrack(TrackTypes::OverlayVideo, 'O', 1000, 2000),
                                  onTrack(TrackTypes::LinkedAudio, 'o', 1000, 2000, 'O')});
        for (const auto& [id, clip] : clips) {
            auto* mutableClip = const_cast<Timeline::Clip*>(clip);
            mutableClip->file = &media.file;
            mutableClip->sourceDuration = 60000;
        }
        for (char id : {'A', 'a', 'B', 'b', 'C', 'c', 'D', 'd', 'E', 'e', 'F', 'f'})
            timeline->clips.at(clips.at(id)).sourcePosition = 1000;
        const auto withTransition = [&](char id, Transition::OverlapStrategy strategy) {
            auto* transition = new KindTransition(strategy);
            transition->strategy = strategy;
            const_cast<Timeline::Clip*>(clips.at(id))->transition = transition;
        };
        withTransition('A', Transition::OverlapStrategy::Stretch);
        withTransition('C', Transition::OverlapStrategy::Smart);
        withTransition('E', Transition::OverlapStrategy::Freeze);
        requester.add(timeline);
        TestSupport::pumpUntil([timeline] { return timeline->composition != nullptr; });
        return timeline;
    }

    // Each range of the composition with where it lies and what it plays,
    // sorted, so that two builds compare whatever ranges of the pool they
    // took.
    std::vector<std::string> shape(const Timeline::Object* timeline) {
        const Composition::Object* composition = controller.cpstEngineOf(timeline)->composition();
        Timeline::SourceProvider& sources = controller.sources();
        std::vector<std::string> rows;
        const auto describe = [](std::ostringstream& row, const auto* source) {
            if (source)
                row << " plays " << (source->source != nullptr) << " " << source->from << "-" << source->to << " r"
                    << source->reversed << " f" << source->fadeIn << "/" << source->fadeOut;
        };
        for (const Composition::Range* range : composition->ranges) {
            std::ostringstream row;
            row << range->from << "-" << range->to << " level " << range->level << " z " << range->zValue
                << " enabled " << range->enabled;
            const Timeline::Clip* owner = nullptr;
            for (const auto& [clip, t] : timeline->clips)
                if (clip->previewRange == range)
                    owner = clip;
            if (owner) {
                describe(row, sources.videoSourceOf(owner));
                describe(row, sources.audioSourceOf(owner));
            } else {
                describe(row, sources.videoSourceOf(range));
                describe(row, sources.audioSourceOf(range));
                if (const auto* video = sources.videoSourceOf(range))
                    row << " frozen " << video->repeatFirstFrame;
            }
            rows.push_back(row.str());
        }
        std::sort(rows.begin(), rows.end());
        if (composition->range)
            rows.push_back("length " + std::to_string(composition->range->to));
        return rows;
    }

    Connection::Synchronizer synchronizer;
    Composition::Controller compositions{Composition::Controller::Providers::None};
    Timeline::Controller controller;
    Requester requester;
    OpenedFile media;
    Clips clips;
};

TEST_P(TimelineCompositionUpdateTest, TheEditedCompositionIsTheWholeRebuildsOne) {
    const Timeline::Object* timeline = add();
    ASSERT_NE(timeline->composition, nullptr);
    const std::vector<std::string> before = shape(timeline);
    for (const Edit& edit : GetParam().edits)
        requester.edit(timeline, [&](Timeline::Object& w) { edit(w, clips); });
    const std::vector<std::string> edited = shape(timeline);

    Timeline::Controller::CpstEngine* engine = controller.cpstEngineOf(timeline);
    engine->schedule();
    engine->update();

    EXPECT_EQ(edited, shape(timeline));
    EXPECT_NE(edited, before) << "the edit changed nothing in the composition";
}

const EditCase editCases[] = {
    {"TrimOfTheLastClip", {[](auto& w, auto& c) { timing(w, c, 'F').duration -= 100; }}},
    // D starts too early in its file for C's smart overlap: its head
    // freezes instead.
    {"HeadOfAClipAfterASmartTransition", {[](auto& w, auto& c) { timing(w, c, 'D').sourcePosition = 100; }}},
    {"TailOfAClipBeforeItsTransition",
     {[](auto& w, auto& c) { timing(w, c, 'C').sourcePosition = 60000 - 3000 - 100; }}},
    {"LongerTransitionHalf",
     {[](auto& w, auto& c) {
         timing(w, c, 'A').transitionHalf = 500;
         timing(w, c, 'a').transitionHalf = 500;
     }}},
    {"TransitionHalfDropped",
     {[](auto& w, auto& c) {
         timing(w, c, 'C').transitionHalf = 0;
         timing(w, c, 'c').transitionHalf = 0;
     }}},
    {"ClipAfterATransitionRemoved",
     {[](auto& w, auto& c) {
         takeOff(w, c, 'D');
         takeOff(w, c, 'd');
     }}},
    {"ClipWithATransitionRemoved",
     {[](auto& w, auto& c) {
         takeOff(w, c, 'E');
         takeOff(w, c, 'e');
     }}},
    {"LastClipRemoved",
     {[](auto& w, auto& c) {
         takeOff(w, c, 'F');
         takeOff(w, c, 'f');
     }}},
    {"ClipAppendedAfterATransitionAtTheEnd",
     {[](auto& w, auto& c) {
          takeOff(w, c, 'F');
          takeOff(w, c, 'f');
      },
      [](auto& w, auto& c) {
          Timeline::Clip* clip = makeClip(mainClip('G', 15000, 2000));
          clip->file = c.at('A')->file;
          clip->sourceDuration = 60000;
          Timeline::ClipTiming timing = timingOf(mainClip('G', 15000, 2000));
          timing.sourcePosition = 1000;
          w.clips[clip] = timing;
      }}},
    {"TimelineEmptied",
     {[](auto& w, auto&) {
         w.clips.clear();
         w.links.clear();
     }}},
    // As closing and opening a project does it: the composition of the
    // clips that come is built from a record of no clips.
    {"TimelineEmptiedThenFilledAgain",
     {[](auto& w, auto& c) {
          takenOffFile = c.at('A')->file;
          w.clips.clear();
          w.links.clear();
      },
      [](auto& w, auto&) {
          const Clips added = place(w, {mainClip('G', 0, 3000, 300), linkedAudio('g', 'G', 0, 3000, 300),
                                        mainClip('H', 3000, 3000), linkedAudio('h', 'H', 3000, 3000)});
          const_cast<Timeline::Clip*>(added.at('G'))->transition =
              new KindTransition(Transition::OverlapStrategy::Stretch);
          for (const auto& [id, clip] : added) {
              auto* mutableClip = const_cast<Timeline::Clip*>(clip);
              mutableClip->file = takenOffFile;
              mutableClip->sourceDuration = 60000;
              w.clips.at(clip).sourcePosition = 1000;
          }
      }}},
    {"LinkedAudioUnlinked", {[](auto& w, auto& c) { w.links.erase(c.at('c')); }}},
    {"OverlayMovedToTheMainTrack",
     {[](auto& w, auto& c) {
         takeOff(w, c, 'B');
         takeOff(w, c, 'b');
         timing(w, c, 'O').track = TrackTypes::MainVideo;
         timing(w, c, 'O').timestamp = 3000;
     }}},
    {"TrimAndUndoThenAnotherTrim",
     {[](auto& w, auto& c) { timing(w, c, 'B').duration -= 500; },
      [](auto& w, auto& c) { timing(w, c, 'B').duration += 500; },
      [](auto& w, auto& c) { timing(w, c, 'E').duration -= 400; }}},
    {"TransitionDroppedAndRestored",
     {[](auto& w, auto& c) {
         timing(w, c, 'A').transitionHalf = 0;
         timing(w, c, 'a').transitionHalf = 0;
     },
      [](auto& w, auto& c) {
          timing(w, c, 'A').transitionHalf = 300;
          timing(w, c, 'a').transitionHalf = 300;
      },
      [](auto& w, auto& c) { timing(w, c, 'B').sourcePosition = 0; }}},
    // Every later main clip moves a level down.
    {"SplitOfAClipInTheMiddle", {[](auto& w, auto& c) { split(w, c, 'B', 1000); }}},
    // The second half takes the transition over.
    {"SplitOfAClipWithATransition", {[](auto& w, auto& c) { split(w, c, 'C', 1500); }}},
    {"SplitOfTheLastClipThenTheFirst",
     {[](auto& w, auto& c) { split(w, c, 'F', 2000); }, [](auto& w, auto& c) { split(w, c, 'A', 500); }}},
};

INSTANTIATE_TEST_SUITE_P(Edits, TimelineCompositionUpdateTest, testing::ValuesIn(editCases),
                         [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Transitions given to clips that had none, one request each as the
// transition wizard sends them, rebuild only those clips' parts until the
// whole rebuild that follows: each must come out as that one makes it.
using TransitionRequestTest = TimelineCompositionUpdateTest;

class TransitionSender : public PubSub::Publisher<Timeline::TransitionAddRequest> {
public:
    TransitionSender() : PubSub::Agent("TransitionSender") {}
    void send(const Timeline::Object* timeline, const Timeline::Clip* clip, Transition::OverlapStrategy strategy,
              long long half) {
        Timeline::TransitionAddRequest request(timeline);
        request.clip = clip;
        request.transition = new KindTransition(strategy);
        request.halfDuration = half;
        PubSub::publish(request);
    }
};

TEST_F(TransitionRequestTest, EachAddedTransitionGivesTheWholeRebuildsComposition) {
    const Timeline::Object* timeline = add();
    ASSERT_NE(timeline->composition, nullptr);
    Timeline::Controller::CpstEngine* engine = controller.cpstEngineOf(timeline);
    TransitionSender sender;
    const struct {
        char clip;
        Transition::OverlapStrategy strategy;
    } added[] = {{'B', Transition::OverlapStrategy::Freeze},
                 {'D', Transition::OverlapStrategy::Stretch},
                 {'F', Transition::OverlapStrategy::Smart}};
    for (const auto& add : added) {
        SCOPED_TRACE(std::string(1, add.clip));
        const std::vector<std::string> before = shape(timeline);
        sender.send(timeline, clips.at(add.clip), add.strategy, 400);
        ASSERT_NE(clips.at(add.clip)->transition, nullptr);
        ASSERT_EQ(timeline->clips.at(clips.at(add.clip)).transitionHalf, 400);
        const std::vector<std::string> sent = shape(timeline);
        EXPECT_NE(sent, before) << "the transition is not in the composition";
        engine->schedule();
        engine->update();
        EXPECT_EQ(sent, shape(timeline));
    }
}

// A joining clip's range is added where the first build puts a clip that
// no transition reaches, with its level and enabled state: that build then
// moves none of them.
using RangePlacementTest = TimelineCompositionUpdateTest;

class RangeJournal
    : public PubSub::Subscriber<Message::Types::Added<Composition::Range>, Message::Types::Changed<Composition::Range>> {
public:
    RangeJournal() : PubSub::Agent("RangeJournal") { subscribeAll(typeid(Composition::Range).name()); }
    void notify(const Message::Types::Added<Composition::Range>& m) override { added[m.object] = placement(*m.object); }
    void notify(const Message::Types::Changed<Composition::Range>& m) override { ++changes[m.object]; }

    static std::string placement(const Composition::Range& range) {
        std::ostringstream row;
        row << range.from << "-" << range.to << " level " << range.level << " z " << range.zValue << " enabled "
            << range.enabled;
        return row.str();
    }

    std::map<const Composition::Range*, std::string> added;
    std::map<const Composition::Range*, int> changes;
};

TEST_F(RangePlacementTest, AJoiningClipsRangeIsAddedWhereTheFirstBuildPutsIt) {
    RangeJournal journal;
    auto* timeline = new Timeline::Object;
    clips = place(*timeline, {mainClip('A', 0, 3000), linkedAudio('a', 'A', 0, 3000),
                              onTrack(TrackTypes::OverlayVideo, 'O', 1000, 2000),
                              onTrack(TrackTypes::LinkedAudio, 'o', 1000, 2000, 'O'),
                              onTrack(TrackTypes::MainAudio, 'M', 500, 1500)});
    timeline->clips.at(clips.at('O')).trackLevel = 2;
    timeline->mutedTracks = {TrackTypes::MainAudio};
    requester.add(timeline);
    TestSupport::pumpUntil([timeline] { return timeline->composition != nullptr; });
    ASSERT_NE(timeline->composition, nullptr);
    for (const auto& [id, clip] : clips) {
        SCOPED_TRACE(std::string(1, id));
        const Composition::Range* range = clip->previewRange;
        ASSERT_NE(range, nullptr);
        ASSERT_EQ(journal.added.count(range), 1u);
        EXPECT_EQ(journal.added.at(range), RangeJournal::placement(*range));
        EXPECT_EQ(journal.changes[range], 0);
    }
    // What the placement had to work out.
    EXPECT_EQ(clips.at('o')->previewRange->level, TrackTypes::SecondAudio);
    EXPECT_EQ(clips.at('O')->previewRange->zValue, 2);
    EXPECT_EQ(clips.at('A')->previewRange->to, 3000);
    EXPECT_FALSE(clips.at('M')->previewRange->enabled);
    EXPECT_TRUE(clips.at('a')->previewRange->enabled);
}

// The clip sources linked to the ranges of a composition as a stream
// provider of it sees them, with each link that went (-) or came (+) since
// the view began to follow, by range.
class SourceLinks : public Connection::View<Composition::Range, Media::Source<Media::Video>> {
public:
    SourceLinks() : PubSub::Agent("SourceLinks") {}
    void follow(const Composition::Object* composition) {
        auto chain = change();
        for (const Composition::Range* range : composition->ranges)
            chain->src2tgt[range];
    }
    using Connection::View<Composition::Range, Media::Source<Media::Video>>::connection;

    std::map<const Composition::Range*, std::string> heard;

private:
    void connectionAdded(const Composition::Range* range, const Media::Source<Media::Video>*) override {
        heard[range] += "+";
    }
    void connectionRemoved(const Composition::Range* range, const Media::Source<Media::Video>*) override {
        heard[range] += "-";
    }
};

// Each clip's range is linked to the clip's own source; a clip whose source
// plays differently after an edit has its link go and come again, in that
// order, so that the composition takes the source up anew; a clip that
// leaves is unlinked.
using SourceRelinkTest = TimelineCompositionUpdateTest;

TEST_F(SourceRelinkTest, AnEditedClipsLinkGoesAndComesAgainAndALeavingClipsGoes) {
    const Timeline::Object* timeline = add();
    ASSERT_NE(timeline->composition, nullptr);
    Timeline::Controller::CpstEngine* engine = controller.cpstEngineOf(timeline);
    SourceLinks links;
    links.follow(engine->composition());
    for (const char id : {'A', 'B', 'C', 'D', 'E', 'F', 'O'}) {
        const Timeline::Clip* clip = clips.at(id);
        const auto* source = controller.sources().videoSourceOf(clip);
        ASSERT_NE(source, nullptr) << id;
        EXPECT_EQ(links.connection(clip->previewRange), std::set<const Media::Source<Media::Video>*>({source})) << id;
    }
    const struct {
        const char* name;
        char clip;
        Edit edit;
    } edits[] = {
        {"source position", 'D', [](Timeline::Object& w, const Clips& clips) { timing(w, clips, 'D').sourcePosition = 2000; }},
        {"fade in", 'B', [](Timeline::Object& w, const Clips& clips) { timing(w, clips, 'B').fadeInDuraion = 500; }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        const Composition::Range* range = clips.at(edit.clip)->previewRange;
        links.heard.clear();
        requester.edit(timeline, [&](Timeline::Object& w) { edit.edit(w, clips); });
        EXPECT_EQ(links.heard[range], "-+");
        EXPECT_EQ(links.connection(range),
                  std::set<const Media::Source<Media::Video>*>({controller.sources().videoSourceOf(clips.at(edit.clip))}));
    }
    // A clip that leaves takes its link along.
    const Composition::Range* left = clips.at('F')->previewRange;
    links.heard.clear();
    requester.edit(timeline, [&](Timeline::Object& w) {
        takeOff(w, clips, 'F');
        takeOff(w, clips, 'f');
    });
    EXPECT_EQ(links.heard[left], "-");
    EXPECT_TRUE(links.connection(left).empty());
}

// An edit deletes what it replaced at once, while the stretched and frozen
// ranges of a clip play copies of its source until the next rebuild: those
// copies must never hold what the edit deleted.
using GeneratedCopiesTest = TimelineCompositionUpdateTest;

TEST_F(GeneratedCopiesTest, StretchedAndFrozenRangesNeverHoldADeletedEffect) {
    const Timeline::Object* timeline = add();
    ASSERT_NE(timeline->composition, nullptr);
    Timeline::Controller::CpstEngine* engine = controller.cpstEngineOf(timeline);
    Timeline::SourceProvider& sources = controller.sources();
    const auto copies = [&] {
        std::vector<const std::deque<const Effect::Object*>*> lists;
        for (const Composition::Range* range : engine->composition()->ranges) {
            if (const auto* video = sources.videoSourceOf(range))
                lists.push_back(&video->effects);
            if (const auto* audio = sources.audioSourceOf(range))
                lists.push_back(&audio->effects);
        }
        return lists;
    };
    const auto holdingDeleted = [&] {
        int count = 0;
        for (const auto* effects : copies())
            for (const Effect::Object* effect : *effects)
                count += KindEffect::gone().count(effect);
        return count;
    };
    const auto withEffect = [](const char* id) {
        return [id](Timeline::Clip& c) { c.effects = {new KindEffect(id, id, 0)}; };
    };
    requester.changeClip(clips.at('A'), withEffect("blur"));
    requester.changeClip(clips.at('E'), withEffect("blur"));
    engine->update();
    int carrying = 0;
    for (const auto* effects : copies())
        carrying += !effects->empty();
    ASSERT_GE(carrying, 2) << "the stretch of A and the freeze of E play copies with the effect";

    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"effect replaced", [&] { requester.changeClip(clips.at('A'), withEffect("crop")); }},
        {"effects cleared", [&] { requester.changeClip(clips.at('E'), [](Timeline::Clip& c) { c.effects.clear(); }); }},
        {"clip removed", [&] { requester.removeClip(clips.at('A')); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        std::set<const Effect::Object*> before;
        for (const auto& [clip, t] : timeline->clips)
            before.insert(clip->effects.begin(), clip->effects.end());
        edit.edit();
        EXPECT_EQ(holdingDeleted(), 0);
        engine->update();
        EXPECT_EQ(holdingDeleted(), 0);
        // What the edit replaced is deleted with the rebuild.
        for (const auto& [clip, t] : timeline->clips)
            for (const Effect::Object* effect : clip->effects)
                before.erase(effect);
        for (const Effect::Object* effect : before)
            EXPECT_TRUE(KindEffect::gone().count(effect));
    }
}

// A transition that leaves its clip, or leaves with its clip, is unlinked
// from its range at once: no view of the range lists it while the rebuild
// is pending, nor after the rebuild has deleted it, nor a view that takes
// the range up later.
using TransitionLinksTest = TimelineCompositionUpdateTest;

TEST_F(TransitionLinksTest, ALeavingTransitionIsUnlinkedFromEveryViewOfItsRange) {
    const Timeline::Object* timeline = add();
    ASSERT_NE(timeline->composition, nullptr);
    Timeline::Controller::CpstEngine* engine = controller.cpstEngineOf(timeline);
    const struct {
        const char* name;
        char clip;
        std::function<void()> edit;
    } edits[] = {
        {"strategy changed on a copy", 'A',
         [&] {
             requester.changeClip(clips.at('A'), [](Timeline::Clip& c) {
                 c.transition = new KindTransition(Transition::OverlapStrategy::Freeze);
             });
         }},
        {"transition removed", 'C', [&] { requester.changeClip(clips.at('C'), [](Timeline::Clip& c) { c.transition = nullptr; }); }},
        {"clip removed", 'E',
         [&] {
             requester.edit(timeline, [&](Timeline::Object& w) {
                 takeOff(w, clips, 'E');
                 takeOff(w, clips, 'e');
             });
         }},
        {"copy replaced again", 'A',
         [&] {
             requester.changeClip(clips.at('A'), [](Timeline::Clip& c) {
                 c.transition = new KindTransition(Transition::OverlapStrategy::Stretch);
             });
         }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        const Transition::Object* leaving = clips.at(edit.clip)->transition;
        ASSERT_NE(leaving, nullptr);
        TransitionLinks before;
        before.follow(engine->composition());
        ASSERT_EQ(before.linked().count(leaving), 1u);

        edit.edit();
        EXPECT_EQ(before.linked().count(leaving), 0u) << "listed while the rebuild is pending";

        engine->schedule();
        engine->update();
        ASSERT_TRUE(KindTransition::gone().count(leaving)) << "the rebuild deletes what left";
        TransitionLinks after;
        after.follow(engine->composition());
        for (const TransitionLinks* links : {&before, &after})
            for (const Transition::Object* transition : links->linked())
                EXPECT_FALSE(KindTransition::gone().count(transition)) << "a deleted transition is listed";
        // Every transition a clip carries is linked to one range.
        for (const auto& [clip, t] : timeline->clips) {
            if (clip->transition) {
                EXPECT_EQ(after.linked().count(clip->transition), 1u);
            }
        }
    }
}

}  // namespace
