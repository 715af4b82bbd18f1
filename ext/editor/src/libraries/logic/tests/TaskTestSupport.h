#pragma once

// Jobs whose progress through their bodies a test controls, and an owner of
// tasks that records what it hears.

#include <interface/Task/Cancel.h>
#include <interface/Task/Executor.h>
#include <interface/Task/Reporter.h>
#include <interface/Task/View.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace TaskTests {

// What the jobs of a test share, across the worker threads and the GUI
// thread. Jobs wait on it for permits and for the GUI thread to have seen a
// progress value; the test reads the counters.
class Board {
public:
    // Worker side.
    void enter() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++running_;
        ++entered_;
        maxRunning_ = std::max(maxRunning_, running_);
        threads_.push_back(QThread::currentThread());
        names_.push_back(QThread::currentThread()->objectName().toStdString());
        priorities_.push_back(QThread::currentThread()->priority());
        changed_.notify_all();
    }
    void leave() {
        std::lock_guard<std::mutex> lock(mutex_);
        --running_;
        ++left_;
        changed_.notify_all();
    }
    void waitForPermit() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return permits_ > 0 || open_; });
        if (!open_)
            --permits_;
        --waiting_;
    }
    void waitUntilSeen(double progress) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return seen_.count(progress) || open_; });
    }
    void jobCreated() { update([](Board& b) { ++b.created_; }); }
    void jobDestroyed() { update([](Board& b) { ++b.destroyed_; }); }

    // GUI side.
    void release(int permits = 1) { update([permits](Board& b) { b.permits_ += permits; }); }
    // Lets every job through from now on.
    void open() { update([](Board& b) { b.open_ = true; }); }
    void seen(double progress) { update([progress](Board& b) { b.seen_.insert(progress); }); }
    // Blocks (without running the event loop) until `count` jobs have left.
    void waitUntilLeft(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return left_ >= count; });
    }

    int running() const { return read(running_); }
    int maxRunning() const { return read(maxRunning_); }
    int entered() const { return read(entered_); }
    int left() const { return read(left_); }
    int waiting() const { return read(waiting_); }
    int unusedPermits() const { return read(permits_); }
    int createdJobs() const { return read(created_); }
    int destroyedJobs() const { return read(destroyed_); }
    QThread* thread(int job) const { return read(threads_).at(job); }
    std::string threadName(int job) const { return read(names_).at(job); }
    QThread::Priority priority(int job) const { return read(priorities_).at(job); }

private:
    template <class F>
    void update(F f) {
        std::lock_guard<std::mutex> lock(mutex_);
        f(*this);
        changed_.notify_all();
    }
    template <class V>
    V read(const V& value) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return value;
    }

    mutable std::mutex mutex_;  // guards everything below
    std::condition_variable changed_;
    int running_ = 0;
    int maxRunning_ = 0;
    int entered_ = 0;
    int left_ = 0;
    int waiting_ = 0;
    int permits_ = 0;
    bool open_ = false;
    int created_ = 0;
    int destroyed_ = 0;
    std::set<double> seen_;
    std::vector<QThread*> threads_;
    std::vector<std::string> names_;
    std::vector<QThread::Priority> priorities_;
};

using Body = std::function<void(Task::Object::Reporter*, Board&)>;

// Bodies.
inline void gated(Task::Object::Reporter*, Board& board) {
    board.waitForPermit();
}
inline void gatedThenReport(Task::Object::Reporter* reporter, Board& board) {
    board.waitForPermit();
    reporter->report(0.5);
}
// Runs until cancelled.
inline void spin(Task::Object::Reporter* reporter, Board&) {
    for (;;)
        reporter->report(0.5);
}

class Job : public Task::Object::Executor {
public:
    Job(Board& board, Body body) : board_(board), body_(std::move(body)) { board_.jobCreated(); }
    ~Job() override { board_.jobDestroyed(); }

    void execute(Task::Object::Reporter* reporter) override {
        board_.enter();
        struct Leave {
            Board& board;
            ~Leave() { board.leave(); }
        } leave{board_};
        body_(reporter, board_);
    }

private:
    Board& board_;
    Body body_;
};

inline std::string format(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Adds, cancels and removes tasks, and logs what it hears of them.
class Owner : public Task::View {
public:
    explicit Owner(Board& board) : PubSub::Agent("TaskOwner"), board_(board) {}

    Task::Object* add(const std::string& name, Task::Object::Type type, Task::Object::Priority priority,
                      const Body& body) {
        auto* task = new Task::Object;
        task->type = type;
        task->priority = priority;
        task->executor = new Job(board_, body);
        names_[task] = name;
        doAdd(task, false);
        return task;
    }
    void cancel(const Task::Object* task) { change(task)->state = Task::Object::Cancelled; }
    void remove(const Task::Object* task) { doRemove(task); }
    bool follows(const Task::Object* task) const { return taskIsObserved(task); }
    void removeAll() {
        std::vector<const Task::Object*> followed;
        for (const auto& entry : objects)
            followed.push_back(entry.first);
        for (const Task::Object* task : followed)
            doRemove(task);
    }

    // The names of the tasks of which `event` was heard, in order.
    std::vector<std::string> heard(const std::string& event) const {
        std::vector<std::string> result;
        for (const std::string& line : log)
            if (line.rfind(event + " ", 0) == 0)
                result.push_back(line.substr(event.size() + 1));
        return result;
    }
    bool heard(const std::string& event, const std::string& name) const {
        const auto names = heard(event);
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    void taskAdded(const Task::Object* task) override { record("added", task); }
    void taskRemoved(const Task::Object* task) override { record("removed", task); }
    void taskStarted(const Task::Object* task) override { record("started", task); }
    void taskCancelled(const Task::Object* task) override { record("cancelled", task); }
    void taskFinished(const Task::Object* task) override {
        record("finished", task);
        if (onFinished)
            onFinished(task);
    }
    void progressChanged(const Task::Object* task) override {
        record("progress", task, " " + format(task->progress));
        board_.seen(task->progress);
    }

    std::vector<std::string> log;
    bool heardOffTheGuiThread = false;
    std::function<void(const Task::Object*)> onFinished;

private:
    void record(const std::string& event, const Task::Object* task, const std::string& detail = "") {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            heardOffTheGuiThread = true;
        const auto name = names_.find(task);
        log.push_back(event + " " + (name != names_.end() ? name->second : "?") + detail);
    }

    Board& board_;
    std::map<const Task::Object*, std::string> names_;
};

}  // namespace TaskTests
