#include <logic/Composition/GapIndex.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Gaps = std::vector<std::pair<long long, long long>>;
using Clip = std::pair<long long, long long>;

// The walk over every clip in start order that the gaps have to match.
Gaps walked(std::vector<Clip> clips, long long end) {
    std::stable_sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.first < b.first; });
    Gaps gaps;
    long long covered = 0;
    for (const auto& [from, to] : clips) {
        if (covered < from)
            gaps.emplace_back(covered, from);
        covered = std::max(covered, to);
    }
    if (covered < end)
        gaps.emplace_back(covered, end);
    return gaps;
}

Composition::GapIndex indexOf(const std::vector<Clip>& clips) {
    Composition::GapIndex index;
    for (const auto& [from, to] : clips)
        index.add(from, to);
    return index;
}

TEST(GapIndex, FindsTheGapsTheWalkFinds) {
    struct Case {
        const char* name;
        std::vector<Clip> clips;
        long long end;
    };
    const Case cases[] = {
        {"no clips", {}, 5000},
        {"no clips, no length", {}, 0},
        {"gapless", {{0, 1000}, {1000, 2500}, {2500, 4000}}, 4000},
        {"gaps before, between and after", {{500, 1000}, {1500, 2000}}, 3000},
        {"overlaps close no gap", {{0, 1500}, {1000, 2000}, {1200, 1300}}, 2000},
        {"a clip of no length splits its gap", {{0, 1000}, {1500, 1500}, {2000, 3000}}, 3000},
        {"a clip of no length at a gap's edge", {{0, 1000}, {1000, 1000}, {2000, 2000}, {2000, 3000}}, 3000},
        {"a clip past the end", {{0, 1000}, {3000, 4000}}, 2000},
        {"a clip of no length past the end", {{0, 1000}, {3000, 3000}}, 2000},
        {"a clip before 0", {{-500, 300}, {600, 900}}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(indexOf(c.clips).gaps(c.end), walked(c.clips, c.end));
    }
}

TEST(GapIndex, FollowsRandomEditsAsTheWalkDoes) {
    std::mt19937 random(20261214);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::vector<Clip> clips;
        Composition::GapIndex index;
        for (int step = 0; step < 300; ++step) {
            const int action = std::uniform_int_distribution<int>(0, 2)(random);
            if (action == 0 || clips.empty()) {
                const long long from = std::uniform_int_distribution<long long>(-100, 3000)(random);
                const long long length = std::uniform_int_distribution<int>(0, 4)(random) == 0
                                             ? 0
                                             : std::uniform_int_distribution<long long>(1, 400)(random);
                clips.emplace_back(from, from + length);
                index.add(from, from + length);
            } else {
                const std::size_t at = std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(random);
                const Clip gone = clips[at];
                index.remove(gone.first, gone.second);
                clips.erase(clips.begin() + static_cast<long>(at));
                if (action == 2) {
                    // Moved: the same length somewhere else.
                    const long long from = std::uniform_int_distribution<long long>(-100, 3000)(random);
                    clips.emplace_back(from, from + gone.second - gone.first);
                    index.add(from, from + gone.second - gone.first);
                }
            }
            const long long end = std::uniform_int_distribution<long long>(0, 3500)(random);
            ASSERT_EQ(index.gaps(end), walked(clips, end)) << "step " << step;
            ASSERT_EQ(index.empty(), clips.empty());
        }
    }
}

}  // namespace
