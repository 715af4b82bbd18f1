#pragma once

#include <relaybus/Object.h>

namespace VideoAnalysis {

// The identity of one scene detection of one client, nothing but an address
// that routes messages. The client makes and owns it, subscribes to it and
// routes its requests through it; the controller routes the job's
// notifications back through it. The controller keeps a plain pointer to it,
// so it must live until the job has finished or been cancelled.
class SubscriptionObject : public virtual PubSub::Object {};

}  // namespace VideoAnalysis
