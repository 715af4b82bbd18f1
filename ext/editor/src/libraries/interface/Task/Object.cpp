#include "interface/Task/Object.h"

#include "interface/Serialize/Walkers.h"

#include <type_traits>

namespace Task {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"type"} & type & Name{"priority"} & priority & Name{"state"} & state;
        archive & Name{"executor"} & static_cast<const void*>(executor) & Name{"progress"} & progress;
    }
}

SERIALIZE_DEFINE(Object, "Task")

bool operator==(const Object& a, const Object& b) {
    return a.type == b.type && a.priority == b.priority && a.state == b.state && a.executor == b.executor &&
           a.progress == b.progress;
}

const char* TaskTypeStr(Object::Type type) {
    switch (type) {
    case Object::Computing:
        return "Computing";
    case Object::Blocking:
        return "Blocking";
    case Object::Analyzing:
        return "Analyzing";
    case Object::Invalid:
        return "Invalid";
    }
    return "Unknown task type";
}

}  // namespace Task
