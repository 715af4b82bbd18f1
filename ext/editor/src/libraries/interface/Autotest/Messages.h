#pragma once

#include <interface/Message/Types/Message.h>

namespace Autotest {

class Object;

// Asks the autotest controller to drop its pending actions; routed by the
// autotest object that the publisher observes.
class ExitRequest : public Message::Types::Request<Object> {
public:
    explicit ExitRequest(const Object* autotest) : Request(autotest) {}
};

}  // namespace Autotest
