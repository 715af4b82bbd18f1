#include "interface/Command/Object.h"

namespace Command {

SERIALIZE_DEFINE_OPERATIONS(Object, "Command::Object")

const Object* globalCommandObject() {
    static const Object* const channel = new Object();
    return channel;
}

}  // namespace Command
