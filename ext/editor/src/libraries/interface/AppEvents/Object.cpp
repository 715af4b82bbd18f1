#include "interface/AppEvents/Object.h"

namespace AppEvents {

SERIALIZE_DEFINE_OPERATIONS(Object, "AppEvents::Object")

const Object* globalObject() {
    static const Object* const channel = new Object();
    return channel;
}

}  // namespace AppEvents
