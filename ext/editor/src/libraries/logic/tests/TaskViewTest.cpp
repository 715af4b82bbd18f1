#include <interface/Task/View.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Task::Object;
using Log = std::vector<std::string>;

// Owns the tasks it is given; changes them directly, as an owner.
class Owner : public Task::View {
public:
    Owner() : PubSub::Agent("Owner") {}
    void own(Object* task) { doAdd(task, true); }
    void edit(const Object* task, const std::function<void(Object&)>& how) {
        auto chain = change(task);
        how(*chain);
    }
    void drop(const Object* task) { doRemove(task); }
};

// Follows tasks and logs the named callbacks with a task.
class Follower : public Task::View {
public:
    Follower() : PubSub::Agent("Follower") {}
    void follow(const Object* task) { taskObserve(task); }

    void typeChanged(const Object*) override { log.push_back("typeChanged"); }
    void executorChanged(const Object*) override { log.push_back("executorChanged"); }
    void progressChanged(const Object*) override { log.push_back("progressChanged"); }
    void taskStarted(const Object*) override { log.push_back("taskStarted"); }
    void taskCancelled(const Object*) override { log.push_back("taskCancelled"); }
    void taskFinished(const Object*) override { log.push_back("taskFinished"); }
    void taskChanged(const Object*, const Object*, const Object*) override { log.push_back("taskChanged(o, old, new)"); }

    Log log;
};

// Logs only the callbacks without arguments.
class PlainFollower : public Task::View {
public:
    PlainFollower() : PubSub::Agent("PlainFollower") {}
    void follow(const Object* task) { taskObserve(task); }

    void typeChanged() override { log.push_back("typeChanged"); }
    void executorChanged() override { log.push_back("executorChanged"); }
    void progressChanged() override { log.push_back("progressChanged"); }
    void taskStarted() override { log.push_back("taskStarted"); }
    void taskCancelled() override { log.push_back("taskCancelled"); }
    void taskFinished() override { log.push_back("taskFinished"); }

    Log log;
};

Object::Executor* const someExecutor = reinterpret_cast<Object::Executor*>(0x10);

TEST(TaskViewTest, EachChangeNamesWhatDiffers) {
    struct Case {
        const char* name;
        std::function<void(Object&)> edit;
        Log expected;
        Object::State initialState = Object::Pending;
    };
    const Case cases[] = {
        {"type", [](Object& t) { t.type = Object::Analyzing; }, {"typeChanged"}},
        {"executor", [](Object& t) { t.executor = nullptr; }, {"executorChanged"}},
        {"progress", [](Object& t) { t.progress = 0.5; }, {"progressChanged"}},
        {"started", [](Object& t) { t.state = Object::Started; }, {"taskStarted"}},
        {"cancelled", [](Object& t) { t.state = Object::Cancelled; }, {"taskCancelled"}},
        {"finished", [](Object& t) { t.state = Object::Finished; }, {"taskFinished"}},
        {"back to pending", [](Object& t) { t.state = Object::Pending; }, {}, Object::Started},
        {"priority alone", [](Object& t) { t.priority = 7; }, {}},
        {"all at once, in a fixed order",
         [](Object& t) {
             t.state = Object::Finished;
             t.progress = 1;
             t.executor = nullptr;
             t.type = Object::Blocking;
         },
         {"typeChanged", "executorChanged", "progressChanged", "taskFinished"}},
    };
    for (const Case& c : cases) {
        Owner owner;
        Follower follower;
        Object task;
        task.type = Object::Computing;
        task.executor = someExecutor;
        task.state = c.initialState;
        owner.own(&task);
        follower.follow(&task);
        follower.log.clear();
        owner.edit(&task, c.edit);
        Log expected{"taskChanged(o, old, new)"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(follower.log, expected) << c.name;
        owner.drop(&task);
    }
}

TEST(TaskViewTest, FollowingATaskReportsItsFirstValues) {
    Owner owner;
    Follower follower;
    Object task;
    task.type = Object::Blocking;
    task.executor = someExecutor;
    task.progress = 0.25;
    task.state = Object::Started;
    owner.own(&task);
    follower.follow(&task);
    EXPECT_EQ(follower.log, (Log{"taskChanged(o, old, new)", "typeChanged", "executorChanged", "progressChanged",
                                 "taskStarted"}));
    owner.drop(&task);
}

TEST(TaskViewTest, TheFormsWithATaskCallThoseWithout) {
    Owner owner;
    PlainFollower follower;
    Object task;
    task.type = Object::Computing;
    owner.own(&task);
    follower.follow(&task);
    follower.log.clear();
    for (Object::State state : {Object::Started, Object::Cancelled, Object::Finished})
        owner.edit(&task, [state](Object& t) { t.state = state; });
    owner.edit(&task, [](Object& t) {
        t.type = Object::Analyzing;
        t.executor = someExecutor;
        t.progress = 1;
    });
    EXPECT_EQ(follower.log, (Log{"taskStarted", "taskCancelled", "taskFinished", "typeChanged", "executorChanged",
                                 "progressChanged"}));
    owner.drop(&task);
}

}  // namespace
