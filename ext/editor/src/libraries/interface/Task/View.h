#pragma once

#include <interface/Task/Details/ObjectViewBase.h>

namespace Task {

// The view of tasks: turns each change of a followed task into named
// callbacks, in this order: typeChanged, executorChanged, progressChanged,
// then for a new state taskStarted (1), taskCancelled (2) or taskFinished
// (3). Each callback with a task calls its form without arguments; all do
// nothing by default. The most-derived class names the agent.
class View : public Details::ObjectViewBase {
public:
    void changed(const Object* task, const Object* before, const Object* after) override {
        Details::ObjectViewBase::changed(task, before, after);
        if (before->type != after->type)
            typeChanged(task);
        if (before->executor != after->executor)
            executorChanged(task);
        if (before->progress != after->progress)
            progressChanged(task);
        if (before->state != after->state) {
            switch (after->state) {
            case Object::Started:
                taskStarted(task);
                break;
            case Object::Cancelled:
                taskCancelled(task);
                break;
            case Object::Finished:
                taskFinished(task);
                break;
            case Object::Pending:
                break;
            }
        }
    }
    using Details::ObjectViewBase::changed;

    virtual void typeChanged(const Object* task) { typeChanged(); }
    virtual void executorChanged(const Object* task) { executorChanged(); }
    virtual void progressChanged(const Object* task) { progressChanged(); }
    virtual void taskStarted(const Object* task) { taskStarted(); }
    virtual void taskCancelled(const Object* task) { taskCancelled(); }
    virtual void taskFinished(const Object* task) { taskFinished(); }
    virtual void typeChanged() {}
    virtual void executorChanged() {}
    virtual void progressChanged() {}
    virtual void taskStarted() {}
    virtual void taskCancelled() {}
    virtual void taskFinished() {}
};

}  // namespace Task
