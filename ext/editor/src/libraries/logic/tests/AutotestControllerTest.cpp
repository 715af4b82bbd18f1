// The self-test controller: each description's actions run one after
// another from the event loop, then ExitEditor, then the description goes.
#include <logic/Autotest/Controller.h>

#include <interface/Autotest/Messages.h>
#include <interface/Autotest/View.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Autotest::ActionType;
using Autotest::TestType;

// Follows every description, records the steps and the actions in order,
// and runs a hook inside an action when one is set. Hands its own
// description to the controller.
class Recorder : public Autotest::View {
public:
    Recorder() : PubSub::Agent("Recorder") { observeAll(); }
    ~Recorder() override {
        if (autotestIsObserved(object))
            autotestForget(object);
    }

    void add(Autotest::Object* description) {
        object = description;
        doAdd(description, false);
    }
    void requestChange(const std::function<void(Autotest::Object&)>& edit) {
        auto chain = change(object);
        edit(*chain);
    }

    void openProject(const Autotest::Object* o) override { record(o, "openProject"); }
    void setExportSettings(const Autotest::Object* o) override { record(o, "setExportSettings"); }
    void startExport(const Autotest::Object* o) override { record(o, "startExport"); }
    void exitEditor(const Autotest::Object* o) override { record(o, "exitEditor"); }
    void checkVideoEffects(const Autotest::Object* o) override { record(o, "checkVideoEffects"); }
    void checkTransitions(const Autotest::Object* o) override { record(o, "checkTransitions"); }
    void openFiles(const Autotest::Object* o) override { record(o, "openFiles"); }
    void stepChanged(const Autotest::Object*) override { log.push_back("step"); }
    void autotestRemoved(const Autotest::Object*) override { removed = true; }
    using Autotest::View::autotestRemoved;

    void record(const Autotest::Object* o, const std::string& action) {
        log.push_back(action);
        if (const auto hook = hooks.find(action); hook != hooks.end())
            hook->second(o);
    }

    Autotest::Object* object = nullptr;
    std::vector<std::string> log;
    std::map<std::string, std::function<void(const Autotest::Object*)>> hooks;
    bool removed = false;
};

class AutotestControllerTest : public ::testing::Test {
protected:
    Autotest::Object* description(TestType type) {
        auto* object = new Autotest::Object();
        object->testType = type;
        return object;
    }
    bool runToEnd() { return TestSupport::pumpUntil([this] { return recorder.removed; }); }

    std::unique_ptr<Autotest::Controller> controller = std::make_unique<Autotest::Controller>();
    Recorder recorder;
};

struct TypeCase {
    TestType type;
    std::vector<std::string> log;
};

TEST_F(AutotestControllerTest, EachTestTypeRunsItsActionsInOrderAndEndsWithExitEditor) {
    const std::vector<TypeCase> cases = {
        {TestType::ExportTimeMeasure,
         {"step", "openProject", "step", "setExportSettings", "step", "startExport", "step", "exitEditor"}},
        {TestType::CheckVideoEffects, {"step", "checkVideoEffects", "step", "exitEditor"}},
        {TestType::CheckTransitions, {"step", "checkTransitions", "step", "exitEditor"}},
        {TestType::OpenFiles, {"step", "openFiles", "step", "exitEditor"}},
        // No actions: the new description has ExitEditor already, so nothing runs.
        {static_cast<TestType>(7), {}},
    };
    for (const TypeCase& c : cases) {
        Recorder each;
        each.add(description(c.type));
        // Nothing runs during the add request.
        EXPECT_TRUE(each.log.empty());
        ASSERT_TRUE(TestSupport::pumpUntil([&each] { return each.removed; })) << int(c.type);
        EXPECT_EQ(each.log, c.log) << int(c.type);
    }
    recorder.log.clear();
}

TEST_F(AutotestControllerTest, TheEngineRepointsTheTextsAtItsOwnCopies) {
    const Types::String project(QStringLiteral("film.rmpj"));
    Autotest::Object* object = description(TestType::OpenFiles);
    object->inputProject = &project;
    const Autotest::Object* seen = nullptr;
    recorder.hooks["openFiles"] = [&seen](const Autotest::Object* o) { seen = o; };
    recorder.add(object);
    ASSERT_NE(object->inputProject, nullptr);
    EXPECT_NE(object->inputProject, &project);
    EXPECT_EQ(*object->inputProject, project);
    for (const Types::String* text : {object->outputFile, object->preset, object->saveCheckPath}) {
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isEmpty());
    }
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(seen, object);
}

TEST_F(AutotestControllerTest, AnExitRequestDuringAnActionLeavesOnlyExitEditor) {
    recorder.hooks["openProject"] = [](const Autotest::Object* o) { PubSub::publish(Autotest::ExitRequest(o)); };
    recorder.add(description(TestType::ExportTimeMeasure));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"step", "openProject", "step", "exitEditor"}));
}

TEST_F(AutotestControllerTest, AnExitRequestOfAnotherDescriptionChangesNothing) {
    Autotest::Object other;
    PubSub::publish(Autotest::ExitRequest(&other));
    recorder.hooks["openProject"] = [&other](const Autotest::Object*) {
        PubSub::publish(Autotest::ExitRequest(&other));
    };
    recorder.add(description(TestType::ExportTimeMeasure));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"step", "openProject", "step", "setExportSettings", "step",
                                                      "startExport", "step", "exitEditor"}));
}

TEST_F(AutotestControllerTest, ChangingTheTestTypeDuringARunReplacesTheRemainingActions) {
    recorder.hooks["openProject"] = [this](const Autotest::Object*) {
        recorder.requestChange([](Autotest::Object& o) { o.testType = TestType::OpenFiles; });
    };
    recorder.add(description(TestType::ExportTimeMeasure));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"step", "openProject", "step", "openFiles", "step", "exitEditor"}));
}

TEST_F(AutotestControllerTest, AChangeOfTextsKeepsTheActionsAndRepointsTheTexts) {
    const Types::String preset(QStringLiteral("mp4-hd"));
    const Types::String* presetSeen = nullptr;
    recorder.hooks["openProject"] = [this, &preset](const Autotest::Object*) {
        recorder.requestChange([&preset](Autotest::Object& o) { o.preset = &preset; });
    };
    recorder.hooks["setExportSettings"] = [&presetSeen](const Autotest::Object* o) { presetSeen = o->preset; };
    recorder.add(description(TestType::ExportTimeMeasure));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(recorder.log.size(), 8u);
    ASSERT_NE(presetSeen, nullptr);
    EXPECT_NE(presetSeen, &preset);
}

TEST_F(AutotestControllerTest, ChangingOnlyOtherFieldsRunsNoAction) {
    bool changedDuringAction = false;
    recorder.hooks["openFiles"] = [this, &changedDuringAction](const Autotest::Object*) {
        const std::size_t before = recorder.log.size();
        recorder.requestChange([](Autotest::Object& o) { o.frameCount = 9; });
        recorder.requestChange([](Autotest::Object& o) { o.currentAction = ActionType::OpenFiles; });
        changedDuringAction = recorder.log.size() != before;
    };
    recorder.add(description(TestType::OpenFiles));
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(changedDuringAction);
}

TEST_F(AutotestControllerTest, ARunCutShortIsRemovedWhenTheControllerGoes) {
    recorder.add(description(TestType::OpenFiles));
    controller.reset();
    // The removal is published, so the report writers are destroyed.
    EXPECT_TRUE(recorder.removed);
    TestSupport::settle();
    EXPECT_TRUE(recorder.log.empty());
}

}  // namespace
