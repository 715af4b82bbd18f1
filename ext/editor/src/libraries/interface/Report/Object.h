#pragma once

#include <relaybus/Object.h>

namespace Report {

// Routing type of the report channel; not serializable.
class Object : public virtual PubSub::Object {};

class Reporter {
public:
    // The one routing object of the channel, created on first use and kept
    // until the process ends.
    static const Object* globalReport();
};

}  // namespace Report
