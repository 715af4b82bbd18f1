#pragma once

#include <interface/Task/Object.h>

namespace Task {

// The body of a long job. A queue calls execute(reporter) once, on a worker
// thread; the job reports its progress now and then and lets
// Object::Cancel, thrown by a report, pass out of execute.
class Object::Executor {
public:
    virtual ~Executor() = default;
    virtual void execute() {}
    virtual void execute(Object::Reporter* reporter) { execute(); }
};

}  // namespace Task
