#include <logic/Timeline/ClipLayoutInfo.h>
#include <logic/Timeline/MultiLineLeveler.h>
#include <logic/Timeline/UpdateLevels.h>

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Leveler = MultiLineLeveler<ClipLayoutInfo>;

// Items of a test by name, each a span on a level.
struct Item {
    char name;
    double from, to;
    int level;
};

struct Row {
    const char* name;
    std::vector<Item> before;
    char activated;  // 0: none
    bool keepLevels;
    std::map<char, int> levels;  // the level of each item after
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

const Row rows[] = {
    {"the middle of three overlapping items keeps its level, the others move down",
     {{'a', 0, 1000, 0}, {'m', 500, 1500, 0}, {'c', 1200, 2000, 0}}, 'm', false, {{'m', 0}, {'a', 1}, {'c', 1}}},
    {"pushed items that overlap each other spread further down, the later one first",
     {{'a', 0, 1000, 0}, {'m', 100, 1500, 0}, {'b', 200, 900, 0}}, 'm', false, {{'m', 0}, {'b', 1}, {'a', 2}}},
    {"items that only touch share a level", {{'a', 0, 1000, 0}, {'b', 1000, 2000, 0}, {'c', 2000, 2500, 0}}, 'b',
     false, {{'a', 0}, {'b', 0}, {'c', 0}}},
    {"levels close their gaps", {{'a', 0, 100, 0}, {'b', 0, 100, 3}, {'c', 0, 100, 7}}, 0, false,
     {{'a', 0}, {'b', 1}, {'c', 2}}},
    {"kept levels keep their gaps", {{'a', 0, 100, 0}, {'b', 0, 100, 3}, {'c', 500, 600, 7}}, 0, true,
     {{'a', 0}, {'b', 3}, {'c', 7}}},
    {"without a chosen item the first in position stays",
     {{'a', 0, 1000, 0}, {'b', 500, 1500, 0}}, 0, false, {{'a', 0}, {'b', 1}}},
    {"a pushed item takes precedence on the level below",
     {{'m', 0, 1000, 0}, {'a', 500, 800, 0}, {'x', 600, 2000, 1}}, 'm', false, {{'m', 0}, {'a', 1}, {'x', 2}}},
};

class MultiLineLevelerTest : public testing::TestWithParam<Row> {};

TEST_P(MultiLineLevelerTest, ItemsOfOneLevelNeverOverlap) {
    const Row& row = GetParam();
    // Distinct clips tell the items apart.
    std::map<char, Timeline::Clip> clips;
    Leveler::Levels levels;
    ClipLayoutInfo activated;
    for (const Item& item : row.before) {
        const ClipLayoutInfo info{item.from, item.to, &clips[item.name]};
        levels[item.level].insert(info);
        if (item.name == row.activated)
            activated = info;
    }
    Leveler::activate(levels, activated, row.keepLevels);

    std::map<char, int> found;
    for (const auto& [level, line] : levels) {
        double end = -1;
        for (const ClipLayoutInfo& info : line) {
            EXPECT_LE(end, info.from) << "level " << level << " overlaps";
            end = std::max(end, info.to);
            for (const auto& [name, clip] : clips)
                if (&clip == info.clip)
                    found[name] = level;
        }
    }
    EXPECT_EQ(found, row.levels);
}

INSTANTIATE_TEST_SUITE_P(Rows, MultiLineLevelerTest, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) { return "row" + std::to_string(info.index); });

TEST(UpdateLevelsTest, OnlyMultiLevelTracksAreLeveled) {
    Timeline::Clip first, second, third;
    for (TrackTypes::TrackType track : {TrackTypes::MainVideo, TrackTypes::LinkedAudio, TrackTypes::None,
                                        TrackTypes::OverlayVideo, TrackTypes::SecondAudio, TrackTypes::Titles,
                                        TrackTypes::MainAudio}) {
        Timeline::Object timeline;
        for (Timeline::Clip* clip : {&first, &second, &third}) {
            Timeline::ClipTiming& timing = timeline.clips[clip];
            timing.track = track;
            timing.duration = 1000;
            timing.trackLevel = 4;
        }
        timeline.clips[&third].timestamp = 5000;
        Timeline::Util::updateLevels(&timeline, &second);

        const bool leveled = track == TrackTypes::OverlayVideo || track == TrackTypes::SecondAudio ||
                             track == TrackTypes::Titles || track == TrackTypes::MainAudio;
        EXPECT_EQ(timeline.clips.at(&second).trackLevel, leveled ? 0 : 4) << track;
        EXPECT_EQ(timeline.clips.at(&first).trackLevel, leveled ? 1 : 4) << track;
        EXPECT_EQ(timeline.clips.at(&third).trackLevel, leveled ? 0 : 4) << track;
    }
}

TEST(UpdateLevelsTest, OtherTracksKeepTheirLevels) {
    Timeline::Clip title, music;
    Timeline::Object timeline;
    timeline.clips[&title].track = TrackTypes::Titles;
    timeline.clips[&title].trackLevel = 3;
    timeline.clips[&music].track = TrackTypes::MainAudio;
    timeline.clips[&music].trackLevel = 5;
    Timeline::Util::updateLevels(&timeline, &title);
    EXPECT_EQ(timeline.clips.at(&title).trackLevel, 0);
    EXPECT_EQ(timeline.clips.at(&music).trackLevel, 5);
}

}  // namespace
