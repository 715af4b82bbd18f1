#pragma once

#include <interface/Report/Reporter.h>

#include <relaybus/Object.h>

namespace Report {

// Routing type of the report channel, whose one object is
// Reporter::globalReport(); not serializable.
class Object : public virtual PubSub::Object {};

}  // namespace Report
