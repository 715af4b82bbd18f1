// Copy, cut and paste of timeline clips through the project state
// controller: followers come with their masters, pasted clips go to the
// playhead, and each cut or paste is one undo step.
#include "StateTestSupport.h"
#include "TimelineTestSupport.h"

#include <logic/State/Controller.h>

#include <interface/Selection/Set.h>
#include <interface/Transition/Object.h>
#include <interface/State/Object.h>
#include <util/KUndoStack.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;

// One clip as a line: track, start, duration and, for a follower, the
// track and start of its master with the offset.
std::string line(const Timeline::Object& timeline, const Timeline::Clip* clip) {
    const Timeline::ClipTiming& t = timeline.clips.at(clip);
    std::string text = std::to_string(t.track) + "@" + std::to_string(t.timestamp) + "+" + std::to_string(t.duration);
    const auto link = timeline.links.find(clip);
    if (link != timeline.links.end() && link->second.master) {
        const Timeline::ClipTiming& m = timeline.clips.at(link->second.master);
        text += " -> " + std::to_string(m.track) + "@" + std::to_string(m.timestamp) + " by " +
                std::to_string(link->second.offset);
    }
    return text;
}

// The clips are on the timeline before it is followed.
class ClipboardTest : public testing::Test, public StateTests::FollowedTimeline {
public:
    void select(std::initializer_list<char> ids) {
        std::set<const Timeline::Clip*> chosen;
        for (char id : ids)
            chosen.insert(clips.at(id));
        requester.select(timeline->selection, chosen);
    }

    // The clips that are not among the original ones, as lines.
    std::multiset<std::string> added() const {
        std::set<const Timeline::Clip*> original;
        for (const auto& entry : clips)
            original.insert(entry.second);
        std::multiset<std::string> lines;
        for (const auto& entry : std::as_const(timeline->clips))
            if (!original.count(entry.first))
                lines.insert(line(*timeline, entry.first));
        return lines;
    }

    // Every clip of the timeline, as lines.
    std::multiset<std::string> all() const {
        std::multiset<std::string> lines;
        for (const auto& entry : std::as_const(timeline->clips))
            lines.insert(line(*timeline, entry.first));
        return lines;
    }

    std::string at(char id) const { return line(*timeline, clips.at(id)); }

    int steps() { return controller.undoStack(timeline)->count(); }
};

TEST_F(ClipboardTest, PastingAClipBringsItsLinkedAudioAndTitleToThePlayhead) {
    select({'A'});
    EXPECT_FALSE(state.canPaste);
    states.copy(timeline);
    EXPECT_TRUE(state.canPaste);
    EXPECT_EQ(timeline->clips.size(), 4u) << "copying changes nothing";

    states.paste(timeline, 4000);
    turn();
    EXPECT_EQ(added(), (std::multiset<std::string>{"16@4000+4000", "48@4000+4000 -> 16@4000 by 0",
                                                   "80@5000+2000 -> 16@4000 by 1000"}));
    EXPECT_EQ(at('B'), "16@8000+3000") << "the main track stays without gaps";
    std::set<const Timeline::Clip*> pasted;
    for (const auto& entry : std::as_const(timeline->clips))
        if (entry.first != clips.at('A') && entry.first != clips.at('a') && entry.first != clips.at('B') &&
            entry.first != clips.at('T'))
            pasted.insert(entry.first);
    EXPECT_EQ(timeline->selection->items, pasted) << "the pasted clips are selected";
    EXPECT_EQ(steps(), 1);

    states.undo(timeline);
    EXPECT_TRUE(added().empty());
    EXPECT_EQ(at('B'), "16@4000+3000");
}

TEST_F(ClipboardTest, CutRemovesTheClipWithItsFollowersAndPasteBringsThemBack) {
    select({'A'});
    states.cut(timeline);
    turn();
    EXPECT_EQ(timeline->clips.size(), 1u);
    EXPECT_EQ(at('B'), "16@0+3000");
    EXPECT_EQ(steps(), 1);
    EXPECT_TRUE(state.canPaste);

    // The cut clips are gone: their copies may take their addresses.
    states.paste(timeline, 3000);
    turn();
    EXPECT_EQ(all(), (std::multiset<std::string>{"16@0+3000", "16@3000+4000", "48@3000+4000 -> 16@3000 by 0",
                                                 "80@4000+2000 -> 16@3000 by 1000"}));
    EXPECT_EQ(steps(), 2);

    states.undo(timeline);
    states.undo(timeline);
    EXPECT_EQ(all(), (std::multiset<std::string>{"16@0+4000", "48@0+4000 -> 16@0 by 0",
                                                 "80@1000+2000 -> 16@0 by 1000", "16@4000+3000"}));
}

TEST_F(ClipboardTest, ACutWhoseCopyFailsRemovesNothing) {
    select({'B'});
    states.copy(timeline);
    // The archive refuses the control character in the transition's id: A
    // can't be copied.
    requester.changeClip(clips.at('A'),
                         [&](Timeline::Clip& c) { c.transition = new Transition::Object("Road\x01trip"); });
    turn();
    const int before = steps();
    select({'A'});
    states.cut(timeline);
    turn();
    EXPECT_EQ(timeline->clips.size(), 4u) << "neither A nor the copied B is cut";
    EXPECT_EQ(steps(), before);
    EXPECT_TRUE(state.canPaste) << "the clipboard keeps B";
}

TEST_F(ClipboardTest, OnlyLinkedAudioSelectedCopiesNothing) {
    select({'A'});
    states.copy(timeline);
    select({'a'});
    states.copy(timeline);
    EXPECT_FALSE(state.canPaste);
    states.paste(timeline, 0);
    EXPECT_EQ(timeline->clips.size(), 4u);
}

TEST_F(ClipboardTest, PastingTwiceMakesTwoIndependentSets) {
    select({'B'});
    states.copy(timeline);
    states.paste(timeline, 7000);
    turn();
    states.paste(timeline, 10000);
    turn();
    EXPECT_EQ(added(), (std::multiset<std::string>{"16@7000+3000", "16@10000+3000"}));
    EXPECT_TRUE(state.canPaste) << "paste leaves the clipboard as it was";
    EXPECT_EQ(steps(), 2);
}

TEST_F(ClipboardTest, PastingInsideAMainClipSplitsItThere) {
    select({'B'});
    states.copy(timeline);
    states.paste(timeline, 2000);
    turn();
    // A splits into 0-2000 and a new clip 2000-4000 that goes behind the pasted one.
    EXPECT_EQ(at('A'), "16@0+2000");
    std::multiset<std::string> expected = {"16@2000+3000", "16@5000+2000"};
    std::multiset<std::string> mainTrack;
    for (const std::string& text : added())
        if (text.rfind("16@", 0) == 0)
            mainTrack.insert(text);
    EXPECT_EQ(mainTrack, expected);
    EXPECT_EQ(at('B'), "16@7000+3000");
    EXPECT_EQ(steps(), 1) << "split and paste are one step";
}

TEST_F(ClipboardTest, ATitlePastedBeyondTheMainTrackEndsThere) {
    select({'T'});
    states.copy(timeline);
    states.paste(timeline, 20000);
    turn();
    // The title's master was not copied; the owner attaches it to the clip below it.
    const std::multiset<std::string> pasted = added();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted.begin()->rfind("80@6990+2000", 0), 0u) << *pasted.begin();
}

TEST_F(ClipboardTest, CopyingTheSameSelectionTwiceKeepsItsClips) {
    select({'A', 'B'});
    states.copy(timeline);
    states.copy(timeline);
    EXPECT_TRUE(state.canPaste) << "copying again keeps the clips";
    states.paste(timeline, 0);
    turn();
    EXPECT_EQ(added().size(), 4u);
    EXPECT_EQ(at('A'), "16@7000+4000");
}

}  // namespace
