#include "interface/Statistics/Object.h"

namespace Statistics {

SERIALIZE_DEFINE_OPERATIONS(Object, "Statistics::Object")

const Object* globalObject() {
    static const Object* const channel = new Object();
    return channel;
}

}  // namespace Statistics
