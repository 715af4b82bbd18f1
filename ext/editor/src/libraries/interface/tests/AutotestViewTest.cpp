#include <interface/Autotest/View.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Owns one test description and steps its current action, as the
// autotest engine does.
class Engine : public Autotest::Details::ObjectViewBase {
public:
    explicit Engine(Autotest::Object* object) : PubSub::Agent("Autotest::Controller::Engine"), object_(object) {
        doAdd(object, true);
    }
    ~Engine() override { doRemove(object_); }
    void step(Autotest::ActionType action) {
        auto chain = change(object_);
        chain->currentAction = action;
    }
    void setFrameCount(int count) {
        auto chain = change(object_);
        chain->frameCount = count;
    }

private:
    Autotest::Object* object_;
};

// Follows every description, as the main window's autotester does, and
// records the callbacks.
class Autotester : public Autotest::View {
public:
    explicit Autotester(Log* log) : PubSub::Agent("MainWindow::Autotester"), log_(log) {
        observer.adder.subscribeAll(typeName());
    }

    void openProject(const Autotest::Object* o) override { record("openProject", o); }
    void setExportSettings(const Autotest::Object* o) override { record("setExportSettings", o); }
    void startExport(const Autotest::Object* o) override { record("startExport", o); }
    void exitEditor(const Autotest::Object* o) override { record("exitEditor", o); }
    void checkVideoEffects(const Autotest::Object* o) override { record("checkVideoEffects", o); }
    void checkTransitions(const Autotest::Object* o) override { record("checkTransitions", o); }
    void openFiles(const Autotest::Object* o) override { record("openFiles", o); }
    void stepChanged(const Autotest::Object* o) override { record("stepChanged", o); }

    const Autotest::Object* expected = nullptr;

private:
    // Each callback sees the followed object, already in its new state.
    void record(const std::string& hook, const Autotest::Object* o) {
        log_->push_back(o == expected ? hook + "@" + std::to_string(static_cast<int>(o->currentAction)) : "wrong object");
    }

    Log* log_;
};

class AutotestViewTest : public ::testing::Test {
protected:
    AutotestViewTest() : tester(&log) { tester.expected = &object; }

    Autotest::Object object;
    Log log;
    Autotester tester;
};

TEST_F(AutotestViewTest, EachNewCurrentActionCallsStepChangedThenItsAction) {
    using A = Autotest::ActionType;
    struct Case {
        A action;
        const char* callback;
    };
    // Each action differs from the one before, the first from the initial 3.
    const Case cases[] = {
        {A::OpenProject, "openProject"},   {A::SetExportSettings, "setExportSettings"},
        {A::StartExport, "startExport"},   {A::CheckVideoEffects, "checkVideoEffects"},
        {A::CheckTransitions, "checkTransitions"}, {A::OpenFiles, "openFiles"},
        {A::ExitEditor, "exitEditor"},
    };
    Engine engine(&object);
    EXPECT_TRUE(log.empty()) << "a description arriving at action 3 is no step: " << log.front();
    for (const Case& c : cases) {
        log.clear();
        engine.step(c.action);
        const std::string at = "@" + std::to_string(static_cast<int>(c.action));
        EXPECT_EQ(log, (Log{"stepChanged" + at, c.callback + at})) << c.callback;
    }
}

TEST_F(AutotestViewTest, UnchangedCurrentActionCallsNothing) {
    Engine engine(&object);
    engine.step(Autotest::ActionType::OpenFiles);
    log.clear();
    engine.setFrameCount(10);
    engine.step(Autotest::ActionType::OpenFiles);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(AutotestViewTest, ActionOutsideTheTableCallsOnlyStepChanged) {
    Engine engine(&object);
    for (int value : {7, -1}) {
        log.clear();
        engine.step(static_cast<Autotest::ActionType>(value));
        EXPECT_EQ(log, (Log{"stepChanged@" + std::to_string(value)}));
    }
}

TEST_F(AutotestViewTest, DescriptionArrivingMidRunIsAStep) {
    object.currentAction = Autotest::ActionType::StartExport;
    Engine engine(&object);
    EXPECT_EQ(log, (Log{"stepChanged@2", "startExport@2"}));
}

}  // namespace
