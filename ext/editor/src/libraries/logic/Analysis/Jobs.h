#pragma once

#include <interface/Progress/RoutingObject.h>
#include <interface/Task/Object.h>

#include <map>
#include <memory>
#include <vector>

namespace Analysis {

// The bookkeeping of a controller of background jobs: for each of its tasks the
// client's routing object R, held by a weak reference, and the task's
// executor E (owned by the task queue); and the routing objects whose
// detection was asked for and has neither ended nor been cancelled. A
// routing object that its client has destroyed counts as gone everywhere:
// no lookup returns it, even when a new object takes its address. GUI
// thread only.
template <class R, class E>
class Jobs {
public:
    struct Job {
        const R* routing;
        std::weak_ptr<const void> lifetime;
        E* executor;
    };

    void add(const Task::Object* task, const R* routing, E* executor) {
        jobs_[task] = Job{routing, routing->lifetime(), executor};
    }
    void erase(const Task::Object* task) { jobs_.erase(task); }
    bool has(const Task::Object* task) const { return jobs_.count(task) != 0; }
    E* executor(const Task::Object* task) const {
        const auto it = jobs_.find(task);
        return it != jobs_.end() ? it->second.executor : nullptr;
    }
    // The task's routing object while its client still has it, else null.
    const R* routing(const Task::Object* task) const {
        const auto it = jobs_.find(task);
        return it != jobs_.end() && !it->second.lifetime.expired() ? it->second.routing : nullptr;
    }
    // The first task (by address) routed on `routing`, or null.
    const Task::Object* taskOf(const R* routing) const {
        for (const auto& entry : jobs_)
            if (entry.second.routing == routing && !entry.second.lifetime.expired())
                return entry.first;
        return nullptr;
    }
    std::vector<const Task::Object*> tasks() const {
        std::vector<const Task::Object*> result;
        for (const auto& entry : jobs_)
            result.push_back(entry.first);
        return result;
    }

    void activate(const R* routing) { active_[routing] = routing->lifetime(); }
    void deactivate(const R* routing) { active_.erase(routing); }
    bool isActive(const R* routing) const {
        const auto it = active_.find(routing);
        return it != active_.end() && !it->second.expired();
    }

private:
    std::map<const Task::Object*, Job> jobs_;
    std::map<const R*, std::weak_ptr<const void>> active_;
};

}  // namespace Analysis
