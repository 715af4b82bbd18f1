// The load and export state views: an owner publishes a state object, a
// follower hears its changes under the view's own hook names.
#include <interface/State/ExportStateView.h>
#include <interface/State/LoadStateView.h>
#include <interface/Timeline/Object.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LoadState = State::LoadState<Timeline::Object>;
using ExportState = State::ExportState<Timeline::Object>;
using LoadView = Message::View<LoadState>;
using ExportView = Message::View<ExportState>;

// Owns the load and export states of one timeline.
class Engine : public State::LoadStateView<Timeline::Object>, public State::ExportStateView<Timeline::Object> {
public:
    explicit Engine(const Timeline::Object* timeline) : PubSub::Agent("Engine") {
        load.target = timeline;
        exported.target = timeline;
        LoadView::doAdd(&load, true);
        ExportView::doAdd(&exported, true);
    }
    ~Engine() override {
        LoadView::doRemove(&load);
        ExportView::doRemove(&exported);
    }
    void finishLoad() {
        LoadState wanted(load);
        wanted.isStarted = true;
        wanted.isFailed = true;
        LoadView::doChange(&load, &wanted);
    }
    void progress(double value) {
        ExportState wanted(exported);
        wanted.isStarted = true;
        wanted.progress = value;
        ExportView::doChange(&exported, &wanted);
    }

    LoadState load;
    ExportState exported;
};

class Window : public State::LoadStateView<Timeline::Object>, public State::ExportStateView<Timeline::Object> {
public:
    Window(const LoadState* load, const ExportState* exported) : PubSub::Agent("Window") {
        loadStateObserve(load);
        exportStateObserve(exported);
    }
    void loadStateChanged(const LoadState* now, const LoadState* before) override {
        seen.push_back(std::string("load ") + (before->isFailed ? "failed" : "running") + " -> " +
                       (now->isFailed ? "failed" : "running"));
    }
    void exportStateChanged(const ExportState* now, const ExportState* before) override {
        seen.push_back("export " + std::to_string(int(before->progress * 100)) + " -> " +
                       std::to_string(int(now->progress * 100)));
    }

    std::vector<std::string> seen;
};

TEST(StateProgressViews, FollowersHearChangesUnderTheirPrefixes) {
    Timeline::Object timeline;
    Engine engine(&timeline);
    Window window(&engine.load, &engine.exported);
    engine.progress(0.5);
    engine.finishLoad();
    EXPECT_EQ(window.seen, (std::vector<std::string>{"export 0 -> 50", "load running -> failed"}));
    EXPECT_TRUE(window.loadStateIsObserved(&engine.load));
    EXPECT_FALSE(window.exportStateIsOwned(&engine.exported));
    EXPECT_TRUE(engine.exportStateIsOwned(&engine.exported));
}

}  // namespace
