#pragma once

#include <interface/Progress/RoutingObject.h>

namespace VideoAnalysis {

// The identity of one scene detection of one client, nothing but an address
// that routes messages. The client makes and owns it, subscribes to it and
// routes its requests through it; the controller routes the job's
// notifications back through it. The controller keeps only a weak
// reference to it: once the client has destroyed it, nothing more is sent
// on it.
class SubscriptionObject : public Progress::RoutingObject {};

}  // namespace VideoAnalysis
