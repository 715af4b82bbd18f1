// A timeline tool's session against the real editing controller: it
// follows the selection through the tool's filter, enables the panel,
// follows the activity action, and schedules the tool's apply.
#include "ToolTestBench.h"

#include "../AbstractTimelineTool.h"
#include "../NativeAudioFiltrator.h"

#include <interface/Editor/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>

#include <chrono>
#include <vector>

namespace {

using namespace ToolTests;
using namespace std::chrono_literals;

class TimelineTool : public AbstractTimelineTool {
public:
    using Accept = std::function<bool(const Clips&)>;
    TimelineTool(ClipFilter filter, ActivityPolicy policy, Accept accept = [](const Clips&) { return true; })
        : AbstractTimelineTool(nullptr, std::move(filter), policy), accept_(std::move(accept)) {}

    void retranslate() override {}
    bool isApplied() const override { return false; }
    bool canAccept(const Clips& clips) const override { return accept_(clips); }
    void clear() override {}
    void load() override { ++loads; }
    void apply() override { ++applies; }
    void reset() override { ++resets; }

    int loads = 0;
    int applies = 0;
    int resets = 0;

private:
    Accept accept_;
};

// What one editorChanged said, copied while the previous state lives.
struct Heard {
    const Editor::Object* to;
    Clips toClips;
    bool toEnabled;
    Clips fromClips;
    bool fromEnabled;
};

class AbstractTimelineToolTest : public testing::Test {
public:
    void watch(AbstractTimelineTool& tool) {
        QObject::connect(&tool, &AbstractTimelineTool::editorChanged,
                         [this](const Editor::Object* to, const Editor::Object* from) {
                             heard.push_back({to, to->clips, to->enabled, from->clips, from->enabled});
                         });
    }

    Bench bench;
    std::vector<Heard> heard;
};

struct FilterRow {
    const char* name;
    bool nativeAudioFilter;
    bool singleClipOnly;
    std::vector<char> selected;  // 'v' video, 'l' linked audio, 'a' audio
    std::vector<char> edited;
};

class SelectionFilterTest : public AbstractTimelineToolTest, public testing::WithParamInterface<FilterRow> {
public:
    Clips clipsOf(const std::vector<char>& ids) const {
        Clips clips;
        for (char id : ids)
            clips.insert(id == 'v' ? bench.video : id == 'l' ? bench.linkedAudio : bench.audio);
        return clips;
    }
};

TEST_P(SelectionFilterTest, TheSessionTakesTheSelectedClipsThatPassTheFilterAndTheTool) {
    const FilterRow& row = GetParam();
    AbstractTimelineTool::ClipFilter filter;
    if (row.nativeAudioFilter)
        filter = NativeAudioFiltrator();
    TimelineTool tool(filter, AbstractTimelineTool::AlwaysActive,
                      [&](const Clips& clips) { return !row.singleClipOnly || clips.size() == 1; });
    tool.setTimeline(bench.timeline);
    ASSERT_EQ(tool.editor()->timeline, bench.timeline);
    watch(tool);
    QSignalSpy states(&tool, &ToolPanel::stateChanged);
    QSignalSpy enabled(&tool, &ToolPanel::enabledChanged);

    bench.select(clipsOf(row.selected));

    const Clips wanted = clipsOf(row.edited);
    EXPECT_EQ(tool.editor()->clips, wanted);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].to, tool.editor());
    EXPECT_EQ(heard[0].toClips, wanted);
    EXPECT_TRUE(heard[0].fromClips.empty()) << "the previous state comes second";
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(tool.isEnabled(), !wanted.empty());
    EXPECT_EQ(tool.menuAction()->isVisible(), !wanted.empty());
    EXPECT_EQ(enabled.count(), wanted.empty() ? 0 : 1);
    EXPECT_EQ(tool.loads, wanted.empty() ? 0 : 1) << "a live session loads at once";

    bench.select({});
    EXPECT_TRUE(tool.editor()->clips.empty());
    EXPECT_FALSE(tool.isEnabled());
    EXPECT_EQ(tool.resets, wanted.empty() ? 0 : 1) << "leaving the clips resets the tool";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionFilterTest,
    testing::Values(FilterRow{"LinkedSoundDropped", true, false, {'v', 'l'}, {'v'}},
                    FilterRow{"NoFilterKeepsAll", false, false, {'v', 'l'}, {'v', 'l'}},
                    FilterRow{"OnlyLinkedSound", true, false, {'l'}, {}},
                    FilterRow{"MainAudioKept", true, false, {'a'}, {'a'}},
                    FilterRow{"VideoAndMainAudio", true, false, {'v', 'l', 'a'}, {'v', 'a'}},
                    FilterRow{"ToolRefusesTwo", true, true, {'v', 'a'}, {}},
                    FilterRow{"ToolTakesOneAfterTheFilter", true, true, {'v', 'l'}, {'v'}}),
    [](const testing::TestParamInfo<FilterRow>& info) { return std::string(info.param.name); });

TEST_F(AbstractTimelineToolTest, TheAudioFilterNeedsTheTimelineToKnowTheTracks) {
    Clips clips{bench.video, bench.linkedAudio, bench.audio};
    NativeAudioFiltrator()(clips, nullptr);
    EXPECT_EQ(clips.size(), 3u);
    NativeAudioFiltrator()(clips, bench.timeline);
    EXPECT_EQ(clips, (Clips{bench.video, bench.audio}));
}

TEST_F(AbstractTimelineToolTest, WithoutATimelineTheSessionTakesNoSelection) {
    TimelineTool tool(NativeAudioFiltrator(), AbstractTimelineTool::AlwaysActive);
    bench.select({bench.video});
    EXPECT_EQ(tool.editor()->timeline, nullptr);
    EXPECT_TRUE(tool.editor()->clips.empty());
    EXPECT_FALSE(tool.isEnabled());
}

TEST_F(AbstractTimelineToolTest, AnAlwaysActiveToolIgnoresItsActivityAction) {
    TimelineTool tool(NativeAudioFiltrator(), AbstractTimelineTool::AlwaysActive);
    EXPECT_TRUE(tool.editor()->enabled);
    tool.setTimeline(bench.timeline);
    tool.activityAction()->setChecked(true);
    tool.activityAction()->setChecked(false);
    EXPECT_TRUE(tool.editor()->enabled);
    bench.select({bench.video});
    EXPECT_EQ(tool.loads, 1);
}

TEST_F(AbstractTimelineToolTest, AnActivityToolEditsOnlyWhileItsActionIsChecked) {
    TimelineTool tool(NativeAudioFiltrator(), AbstractTimelineTool::FollowActivity);
    EXPECT_FALSE(tool.editor()->enabled);
    tool.setTimeline(bench.timeline);
    watch(tool);

    bench.select({bench.video});
    EXPECT_EQ(tool.editor()->clips, Clips{bench.video});
    EXPECT_TRUE(tool.isEnabled()) << "the tool is offered for the clip";
    EXPECT_EQ(tool.loads, 0) << "a disabled session does not load";

    heard.clear();
    tool.activityAction()->setChecked(true);
    EXPECT_TRUE(tool.editor()->enabled);
    EXPECT_EQ(tool.loads, 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].toEnabled);
    EXPECT_FALSE(heard[0].fromEnabled);

    tool.activityAction()->setChecked(false);
    EXPECT_FALSE(tool.editor()->enabled);
    EXPECT_EQ(tool.resets, 1);
    EXPECT_TRUE(tool.isEnabled()) << "the clips stay";
}

TEST_F(AbstractTimelineToolTest, DoneApplySchedulesTheApplyAndCompletes) {
    TimelineTool tool(NativeAudioFiltrator(), AbstractTimelineTool::AlwaysActive);
    tool.setTimeline(bench.timeline);
    bench.select({bench.video});
    QSignalSpy completed(&tool, &ToolPanel::completed);

    tool.doneApply();
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(tool.applies, 0) << "the apply runs later";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return tool.applies == 1; }, 5s));
}

TEST_F(AbstractTimelineToolTest, DoneApplyWithoutClipsOnlyCompletes) {
    TimelineTool tool(NativeAudioFiltrator(), AbstractTimelineTool::AlwaysActive);
    tool.setTimeline(bench.timeline);
    QSignalSpy completed(&tool, &ToolPanel::completed);
    tool.doneApply();
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(bench.editors.isApplyScheduled(tool.editor()));
}

}  // namespace
