#pragma once

#include <interface/Serialize/Declare.h>

#include <relaybus/Object.h>

#include <cstdint>

namespace Task {

// A long job as the task queues see it: the queue that runs it, its
// priority, state and progress, and the job body. Archives keep only the
// element; dumps list the fields.
class Object : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    // The queue that runs a task.
    enum Type : std::int32_t { Computing = 0, Blocking = 1, Analyzing = 2, Invalid = 3 };
    enum State : std::int32_t { Pending = 0, Started = 1, Cancelled = 2, Finished = 3 };
    // Larger values start first.
    using Priority = std::int32_t;
    // The job body. Copies share it and no task deletes it.
    class Executor;
    // What a running job reports its progress to.
    class Reporter;
    // Thrown by Reporter::report once the task is cancelled or removed.
    class Cancel;

    Type type = Invalid;
    Priority priority = 1;
    State state = Pending;
    Executor* executor = nullptr;
    // Fraction done, 0 to 1.
    double progress = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Compares the five fields, the executor by address; ids do not count.
bool operator==(const Object& a, const Object& b);
inline bool operator!=(const Object& a, const Object& b) {
    return !(a == b);
}

// "Computing", "Blocking", "Analyzing" or "Invalid"; "Unknown task type" for
// any other value.
const char* TaskTypeStr(Object::Type type);

}  // namespace Task
