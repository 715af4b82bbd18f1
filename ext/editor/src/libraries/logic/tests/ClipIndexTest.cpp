// The editing rules' index of a timeline: the main video track's end holds
// at the limits of long long whatever a stored timing says.
#include <logic/Timeline/ClipIndex.h>

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <tuple>
#include <vector>

namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

struct EndCase {
    const char* name;
    long long timestamp;
    long long duration;
    long long end;
};

TEST(ClipIndexTest, MainEndHoldsAtTheLimits) {
    const EndCase cases[] = {
        {"an ordinary clip", 4000, 3000, 7000},
        {"a clip ending at the limit", kMax - 3000, 3000, kMax},
        {"a clip past the upper limit", kMax - 5, 100, kMax},
        {"the largest start and length", kMax, kMax, kMax},
        {"a clip past the lower limit", kMin + 5, -100, kMin},
    };
    for (const EndCase& c : cases) {
        Timeline::Object timeline;
        Timeline::Clip clip;
        Timeline::ClipTiming& timing = timeline.clips[&clip];
        timing.track = TrackTypes::MainVideo;
        timing.timestamp = c.timestamp;
        timing.duration = c.duration;
        Timeline::ClipIndex index;
        index.sync(timeline);
        EXPECT_EQ(index.mainEnd(), c.end) << c.name;

        // The entry of the old timing is found again and goes.
        timeline.clips.at(&clip).duration = 10;
        index.sync(timeline);
        EXPECT_EQ(index.mainEnd(), c.timestamp > kMax - 10 ? kMax : c.timestamp + 10) << c.name;
        timeline.clips.erase(&clip);
        index.sync(timeline);
        EXPECT_FALSE(index.onMainVideo()) << c.name;
        EXPECT_EQ(index.mainEnd(), 0) << c.name;
    }
}

const TrackTypes::TrackType kTracks[] = {TrackTypes::MainVideo, TrackTypes::LinkedAudio, TrackTypes::Titles,
                                         TrackTypes::MainAudio};

// What an index answers, in its order: each track's clips, every clip by
// track and level, the main video's end and each clip's slaves.
struct Answers {
    std::vector<Timeline::ClipIndex::Placement> placements;
    std::vector<Timeline::ClipIndex::Spot> spots;
    long long mainEnd = 0;
    std::vector<std::tuple<const Timeline::Clip*, const Timeline::Clip*, long long>> slaves;

    bool operator==(const Answers& other) const {
        return placements == other.placements && spots == other.spots && mainEnd == other.mainEnd &&
               slaves == other.slaves;
    }
};

Answers answersOf(const Timeline::ClipIndex& index, const std::deque<Timeline::Clip>& clips) {
    Answers answers;
    for (const TrackTypes::TrackType track : kTracks)
        for (auto it = index.trackBegin(track); it != index.trackEnd(track); ++it)
            answers.placements.push_back(it->first);
    for (const auto& entry : index.spots())
        answers.spots.push_back(entry.first);
    answers.mainEnd = index.mainEnd();
    for (const Timeline::Clip& master : clips)
        for (const Timeline::ClipIndex::Slave& slave : index.slavesOf(&master))
            answers.slaves.emplace_back(&master, slave.clip, slave.offset);
    return answers;
}

// An empty index takes a whole timeline at once; one that held a clip
// before takes the rest clip by clip. Both answer alike, then and after
// the same edits.
TEST(ClipIndexTest, AnIndexFilledAtOnceAnswersAsOneFilledClipByClip) {
    std::deque<Timeline::Clip> clips(300);
    Timeline::Object timeline;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        Timeline::ClipTiming& timing = timeline.clips[&clips[i]];
        timing.track = kTracks[i % 4];
        timing.timestamp = static_cast<long long>((i * 7919) % 1000) * 10;  // equal starts too
        timing.duration = 100 + static_cast<long long>(i % 13);
        timing.trackLevel = static_cast<int>(i % 3);
        if (i % 4 != 0) {
            Timeline::Link& link = timeline.links[&clips[i]];
            link.master = &clips[i - i % 4];
            link.offset = static_cast<long long>(i % 5);
        }
    }
    // A link whose slave is not on the timeline.
    Timeline::Clip stray;
    timeline.links[&stray].master = &clips[0];

    Timeline::ClipIndex atOnce;
    atOnce.sync(timeline);
    Timeline::Object first;
    first.clips[&clips[0]] = timeline.clips.at(&clips[0]);
    Timeline::ClipIndex byClip;
    byClip.sync(first);
    byClip.sync(timeline);
    ASSERT_EQ(answersOf(atOnce, clips).placements.size(), clips.size());
    EXPECT_TRUE(answersOf(atOnce, clips) == answersOf(byClip, clips));

    for (std::size_t i = 0; i < clips.size(); i += 9)
        timeline.clips.at(&clips[i]).timestamp += 5;
    for (std::size_t i = 1; i < clips.size(); i += 11)
        timeline.clips.erase(&clips[i]);
    timeline.links.erase(&clips[2]);
    atOnce.sync(timeline);
    byClip.sync(timeline);
    EXPECT_TRUE(answersOf(atOnce, clips) == answersOf(byClip, clips));
}

}  // namespace
