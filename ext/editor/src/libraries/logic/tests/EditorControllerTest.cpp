// The editing-session controller over a real timeline controller: when a
// session's worker loads, applies and resets as the selection and the
// model change, and the flags that keep those calls from feeding back.
#include "TimelineTestSupport.h"

#include <logic/Editor/Controller.h>

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Editor/WorkerView.h>
#include <interface/Selection/Set.h>
#include <interface/StaticPreview/ImageObject.h>

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace TimelineTests;
using ClipSet = std::set<const Timeline::Clip*>;

// Runs the event loop for `ms` milliseconds.
void spin(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QTest::qWait(5);
}

// A tool that notes its calls and the clips it was given.
class Worker : public Editor::WorkerView {
public:
    Worker() : PubSub::Agent("TestWorker") {}

    void filterClips(ClipSet& clips) const override {
        ++filtered;
        for (const Timeline::Clip* clip : clips)
            seen.insert(clip);
        if (filter)
            filter(clips);
    }
    bool canAccept(const ClipSet& clips) const override { return accept ? accept(clips) : true; }
    void onLoad() override { call("load", duringLoad); }
    void onApply() override { call("apply", duringApply); }
    void onReset() override { call("reset", duringReset); }

    // A change request of the tool's own session.
    void edit(const std::function<void(Editor::Object&)>& edit) {
        auto chain = change(session());
        edit(*chain);
    }
    void scheduleApply() { session()->engine->scheduleApply(session()); }
    bool applyScheduled() const { return session()->engine->isApplyScheduled(session()); }
    bool loadScheduled() const { return session()->engine->isLoadScheduled(session()); }
    const ClipSet& clips() const { return session()->clips; }

    std::function<void(ClipSet&)> filter;
    std::function<bool(const ClipSet&)> accept;
    std::function<void()> duringLoad, duringApply, duringReset;
    std::vector<std::string> calls;
    // The clips of each call, in call order.
    std::vector<ClipSet> callClips;
    mutable ClipSet seen;
    // How often the session's clips were filtered: once per trigger.
    mutable int filtered = 0;

private:
    void call(const char* name, const std::function<void()>& during) {
        calls.push_back(name);
        callClips.push_back(session()->clips);
        if (during)
            during();
    }
};

using Calls = std::vector<std::string>;

class EditorControllerTest : public testing::Test {
public:
    EditorControllerTest() {
        timeline = new Timeline::Object;
        clips = place(*timeline, {mainClip('A', 0, 4000), mainClip('B', 4000, 3000), mainClip('C', 7000, 2000)});
        requester.add(timeline);
    }

    const Timeline::Clip* clip(char id) const { return clips.at(id); }
    // `writer` on clip A, whose apply sets its volume to 30, and `other` on
    // the same timeline.
    void startWriting(Worker& writer, Worker& other) {
        useTimeline(other, timeline);
        start(writer, {clip('A')});
        other.calls.clear();
        writer.duringApply = [this] { requester.changeClip(clip('A'), [](Timeline::Clip& c) { c.volume = 30; }); };
    }
    void select(const ClipSet& selected) { requester.select(timeline->selection, selected); }
    static void useTimeline(Worker& worker, const Timeline::Object* timeline) {
        worker.edit([timeline](Editor::Object& session) { session.timeline = timeline; });
    }
    // A worker on the timeline with `selected` loaded.
    void start(Worker& worker, const ClipSet& selected) {
        useTimeline(worker, timeline);
        select(selected);
        ASSERT_EQ(worker.calls, Calls{"load"});
        worker.calls.clear();
        worker.callClips.clear();
    }

    Timeline::Controller timelines;
    Editor::Controller editors;
    Requester requester;
    Timeline::Object* timeline = nullptr;
    Clips clips;
};

TEST_F(EditorControllerTest, TheControllerOwnsTheSessionsOfItsWorkers) {
    auto worker = std::make_unique<Worker>();
    ASSERT_NE(worker->session(), nullptr);
    EXPECT_EQ(worker->session()->engine, &editors);
    EXPECT_EQ(worker->session()->worker, worker.get());
    EXPECT_EQ(worker->session()->engine->agent(worker->session()), static_cast<Timeline::View*>(&editors));

    // The removal on destruction drops what was scheduled for the session.
    start(*worker, {clip('A')});
    worker->scheduleApply();
    requester.changeClip(clip('A'), [](Timeline::Clip& c) { c.volume = 30; });
    worker.reset();
    spin(150);
    select({clip('B')});
}

TEST(EditorControllerEndTest, AControllerThatGoesEndsTheSessionsItOwns) {
    auto editors = std::make_unique<Editor::Controller>();
    Worker worker;
    ASSERT_NE(worker.session(), nullptr);
    editors.reset();
    EXPECT_EQ(worker.session(), nullptr) << "the view heard the removal";
}

TEST_F(EditorControllerTest, ASelectionLoadsTheAcceptedClipsAtOnce) {
    Worker worker;
    worker.filter = [this](ClipSet& c) { c.erase(clip('C')); };
    start(worker, {clip('A'), clip('C')});
    EXPECT_EQ(worker.clips(), ClipSet{clip('A')});

    // The selection moves: the old clips reset, the new ones load.
    select({clip('B')});
    EXPECT_EQ(worker.calls, (Calls{"reset", "load"}));
    EXPECT_EQ(worker.callClips.back(), ClipSet{clip('B')});
}

TEST_F(EditorControllerTest, ASessionWithoutTimelineOrJustGivenOneTakesNoClips) {
    Worker worker;
    select({clip('A')});
    requester.changeClip(clip('A'), [](Timeline::Clip& c) { c.volume = 30; });
    spin(20);
    EXPECT_TRUE(worker.calls.empty());
    EXPECT_TRUE(worker.seen.empty()) << "no timeline: the clips are not even filtered";

    useTimeline(worker, timeline);
    spin(20);
    EXPECT_TRUE(worker.calls.empty());
    EXPECT_TRUE(worker.clips().empty()) << "the clips selected before are not taken over";
    select({clip('A'), clip('B')});
    EXPECT_EQ(worker.calls, Calls{"load"});
}

TEST_F(EditorControllerTest, SelectingTheClipsItEditsReloadsWithoutResetAndDropsTheApply) {
    Worker worker;
    worker.filter = [this](ClipSet& c) { c.erase(clip('C')); };
    start(worker, {clip('A'), clip('C')});
    worker.scheduleApply();
    select({clip('A')});
    EXPECT_EQ(worker.calls, Calls{"load"});
    EXPECT_FALSE(worker.applyScheduled());
    spin(150);
    EXPECT_EQ(worker.calls, Calls{"load"});
}

TEST_F(EditorControllerTest, AModelChangeDropsTheApplyAndLoadsOnTheNextTurn) {
    struct Row {
        const char* name;
        std::function<void(EditorControllerTest&)> change;
    };
    const std::vector<Row> rows{
        {"clip", [](EditorControllerTest& t) { t.requester.changeClip(t.clip('A'), [](Timeline::Clip& c) { c.volume = 30; }); }},
        {"timeline",
         [](EditorControllerTest& t) {
             t.requester.edit(t.timeline, [](Timeline::Object& w) { w.mutedTracks.insert(TrackTypes::MainAudio); });
         }},
    };
    for (const Row& row : rows) {
        Worker worker;
        start(worker, {clip('A')});
        worker.scheduleApply();
        row.change(*this);
        EXPECT_TRUE(worker.calls.empty()) << row.name;
        EXPECT_FALSE(worker.applyScheduled()) << row.name;
        EXPECT_TRUE(worker.loadScheduled()) << row.name;
        spin(150);
        EXPECT_EQ(worker.calls, Calls{"load"}) << row.name;
        EXPECT_EQ(worker.clips(), ClipSet{clip('A')}) << row.name;
        EXPECT_FALSE(worker.loadScheduled()) << row.name;
    }
}

// Clips that join or leave with a change of the timeline are no edits of
// their own: a project of many clips loads or closes with one trigger.
TEST_F(EditorControllerTest, ClipsJoiningOrLeavingWithTheTimelineTriggerOnce) {
    Worker worker;
    start(worker, {clip('A')});
    std::vector<ClipShape> shapes;
    for (int i = 0; i < 40; ++i)
        shapes.push_back(onTrack(TrackTypes::MainAudio, static_cast<char>('D' + i), i * 1000LL, 1000));
    Clips added;
    worker.filtered = 0;
    requester.edit(timeline, [&](Timeline::Object& w) { added = place(w, shapes); });
    ASSERT_EQ(timeline->clips.size(), 43u);
    EXPECT_EQ(worker.filtered, 1) << "joining";
    worker.filtered = 0;
    requester.edit(timeline, [&](Timeline::Object& w) {
        for (const auto& [id, clip] : added)
            w.clips.erase(clip);
    });
    ASSERT_EQ(timeline->clips.size(), 3u);
    EXPECT_EQ(worker.filtered, 1) << "leaving";
    spin(50);
    EXPECT_EQ(worker.calls, Calls{"load"});
    EXPECT_EQ(worker.clips(), ClipSet{clip('A')});
}

// A new preview of a clip is no edit of it: the user's pending apply stays
// and nothing reloads.
TEST_F(EditorControllerTest, APreviewThatArrivesKeepsTheApplyAndLoadsNothing) {
    Worker worker;
    start(worker, {clip('A')});
    worker.scheduleApply();
    const StaticPreview::ImageObject made;
    requester.changeClip(clip('A'), [&](Timeline::Clip& c) { c.preview = &made; });
    ASSERT_NE(clip('A')->preview, nullptr);
    EXPECT_TRUE(worker.applyScheduled());
    EXPECT_FALSE(worker.loadScheduled());
    spin(150);
    EXPECT_EQ(worker.calls, Calls{"apply"});
}

// A load or apply scheduled before the timeline went never reaches the
// worker: the timeline's clips went with it.
TEST_F(EditorControllerTest, ACallScheduledBeforeTheTimelineWentDoesNotRun) {
    for (const bool apply : {false, true}) {
        Timeline::Object* other = new Timeline::Object;
        const Clips placed = place(*other, {mainClip('X', 0, 4000)});
        requester.add(other);
        Worker worker;
        useTimeline(worker, other);
        requester.select(other->selection, {placed.at('X')});
        ASSERT_EQ(worker.calls, Calls{"load"});
        worker.calls.clear();
        if (apply)
            worker.scheduleApply();
        else
            requester.changeClip(placed.at('X'), [](Timeline::Clip& c) { c.volume = 30; });
        ASSERT_TRUE(apply ? worker.applyScheduled() : worker.loadScheduled());
        requester.remove(other);
        spin(150);
        EXPECT_TRUE(worker.calls.empty()) << (apply ? "apply" : "load");
    }
}

TEST_F(EditorControllerTest, AnApplyReloadsTheOtherSessionsButNotItself) {
    Worker writer, other;
    startWriting(writer, other);
    writer.scheduleApply();
    spin(200);
    EXPECT_EQ(writer.calls, Calls{"apply"});
    EXPECT_FALSE(writer.loadScheduled());
    EXPECT_EQ(other.calls, Calls{"load"});
    EXPECT_EQ(clip('A')->volume, 30);
}

// An apply run at once is the scheduled one, under the same flag: the
// worker's own change reloads the others only, and nothing runs later.
TEST_F(EditorControllerTest, AnApplyRunAtOnceTakesTheScheduledOne) {
    Worker writer, other;
    startWriting(writer, other);
    writer.session()->engine->applyNow(writer.session());
    EXPECT_TRUE(writer.calls.empty()) << "nothing was scheduled";

    writer.scheduleApply();
    writer.session()->engine->applyNow(writer.session());
    EXPECT_EQ(writer.calls, Calls{"apply"});
    EXPECT_EQ(clip('A')->volume, 30);
    EXPECT_FALSE(writer.applyScheduled());
    spin(200);
    EXPECT_EQ(writer.calls, Calls{"apply"}) << "the scheduled apply ran once";
    EXPECT_FALSE(writer.loadScheduled());
    EXPECT_EQ(other.calls, Calls{"load"});
}

TEST_F(EditorControllerTest, LoadsAndResetsCannotScheduleAnApply) {
    Worker worker;
    worker.duringLoad = [&] { worker.scheduleApply(); };
    worker.duringReset = [&] { worker.scheduleApply(); };
    useTimeline(worker, timeline);
    select({clip('A')});
    EXPECT_FALSE(worker.applyScheduled());
    select({clip('B')});
    EXPECT_EQ(worker.calls, (Calls{"load", "reset", "load"}));
    EXPECT_FALSE(worker.applyScheduled());
    worker.scheduleApply();
    EXPECT_TRUE(worker.applyScheduled()) << "outside the calls the tool schedules as usual";
}

TEST_F(EditorControllerTest, ASelectionMadeByAWorkersCallReachesTheSessionsAfterIt) {
    Worker first, second;
    useTimeline(first, timeline);
    useTimeline(second, timeline);
    select({clip('A')});
    bool once = true;
    first.duringLoad = [&] {
        if (std::exchange(once, false))
            select({clip('C')});
    };
    select({clip('B')});
    EXPECT_EQ(first.clips(), ClipSet{clip('C')});
    EXPECT_EQ(second.clips(), ClipSet{clip('C')}) << "not the selection the walk began with";
    EXPECT_EQ(second.callClips.back(), ClipSet{clip('C')});
}

TEST_F(EditorControllerTest, ASelectionTheWorkerRefusesEmptiesTheSession) {
    Worker worker;
    worker.accept = [](const ClipSet& c) { return c.size() == 1; };
    start(worker, {clip('A')});
    select({clip('A'), clip('B')});
    EXPECT_EQ(worker.calls, Calls{"reset"});
    EXPECT_TRUE(worker.clips().empty());
    worker.scheduleApply();
    EXPECT_FALSE(worker.applyScheduled());
    spin(150);
    EXPECT_EQ(worker.calls, Calls{"reset"});
}

TEST_F(EditorControllerTest, AppliesWithinOneHundredMillisecondsRunOnce) {
    Worker worker;
    start(worker, {clip('A')});
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 3; ++i) {
        worker.scheduleApply();
        spin(10);
    }
    while (worker.calls.empty() && timer.elapsed() < 1000)
        QTest::qWait(1);
    const qint64 elapsed = timer.elapsed();
    spin(150);
    EXPECT_EQ(worker.calls, Calls{"apply"});
    EXPECT_GE(elapsed, 90) << "the apply waits for the interval after the first request";
}

TEST_F(EditorControllerTest, DisablingFlushesThePendingApplyThenResets) {
    Worker worker, idle;
    start(worker, {clip('A')});
    worker.scheduleApply();
    worker.edit([](Editor::Object& s) { s.enabled = false; });
    EXPECT_EQ(worker.calls, (Calls{"apply", "reset"}));
    EXPECT_EQ(worker.callClips.front(), ClipSet{clip('A')});
    spin(150);
    EXPECT_EQ(worker.calls, (Calls{"apply", "reset"})) << "nothing is loaded or applied once disabled";

    useTimeline(idle, timeline);
    idle.edit([](Editor::Object& s) { s.enabled = false; });
    EXPECT_TRUE(idle.calls.empty()) << "a session without clips calls nothing";
}

TEST_F(EditorControllerTest, MovingTheSelectionFlushesTheApplyOntoTheClipsLeft) {
    Worker worker;
    start(worker, {clip('A')});
    worker.scheduleApply();
    select({clip('B')});
    EXPECT_EQ(worker.calls, (Calls{"apply", "reset", "load"}));
    EXPECT_EQ(worker.callClips, (std::vector<ClipSet>{{clip('A')}, {clip('A')}, {clip('B')}}));
}

TEST_F(EditorControllerTest, AThrowingCallLeavesNoFlagSet) {
    Worker worker;
    worker.duringLoad = [] { throw std::runtime_error("load failed"); };
    useTimeline(worker, timeline);
    select({clip('A')});
    ASSERT_EQ(worker.calls, Calls{"load"});
    worker.scheduleApply();
    EXPECT_TRUE(worker.applyScheduled());
}

TEST_F(EditorControllerTest, ClipsThatLeftTheTimelineNeverReachTheWorker) {
    Worker worker;
    start(worker, {clip('A'), clip('B')});
    worker.seen.clear();
    const Timeline::Clip* removed = clip('A');
    requester.edit(timeline, [&](Timeline::Object& w) { w.clips.erase(removed); });
    spin(50);
    EXPECT_EQ(worker.seen.count(removed), 0u);
    EXPECT_EQ(worker.clips(), ClipSet{clip('B')});
    // The selection loses the clip in the same change: the tool resets and
    // loads the clip left.
    ASSERT_FALSE(worker.calls.empty());
    EXPECT_EQ(worker.calls.front(), "reset");
    EXPECT_EQ(worker.calls.back(), "load");
    EXPECT_EQ(worker.callClips.back(), ClipSet{clip('B')});
}

// A session named clips of a long timeline and of another one keeps only
// those its timeline holds, and the worker never sees the others: few clips
// are matched by lookups, many by one walk.
TEST_F(EditorControllerTest, ASessionKeepsOnlyTheClipsItsTimelineHolds) {
    struct Row {
        const char* name;
        std::string held;
        std::string foreign;
    };
    const std::string ids = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOP";
    const std::vector<Row> rows{
        {"OneOfMany", "m", "A"},
        {"NoneOfMany", "", "AB"},
        {"HalfOfMany", "abcdefghijklmnopqrstu", "C"},
        {"AllOfMany", ids, "ABC"},
    };
    auto* longer = new Timeline::Object;
    std::vector<ClipShape> shapes;
    for (std::size_t i = 0; i < ids.size(); ++i)
        shapes.push_back(mainClip(ids[i], static_cast<long long>(i) * 1000, 1000));
    const Clips placed = place(*longer, shapes);
    requester.add(longer);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Worker worker;
        useTimeline(worker, longer);
        ClipSet held;
        for (const char id : row.held)
            held.insert(placed.at(id));
        ClipSet named = held;
        for (const char id : row.foreign)
            named.insert(clip(id));
        worker.edit([&](Editor::Object& session) { session.clips = named; });
        EXPECT_EQ(worker.clips(), held);
        for (const char id : row.foreign)
            EXPECT_EQ(worker.seen.count(clip(id)), 0u) << id;
    }
}

}  // namespace
