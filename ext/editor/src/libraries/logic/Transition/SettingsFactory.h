#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/Messages.h>

namespace Transition {

// Answers the engine settings of every transition kind it knows: for a
// request routed on a transition it publishes a SettingsNotification on
// the same transition with new settings of the kind, which the receiver
// takes over. A kind it does not know, a plain Transition::Object among
// them, gets no answer. The kind is told by the transition's id; a
// transition whose class is not the class of its id (as an archive can
// make it) gets no answer either, with an error in the log. Keeps no
// state; GUI thread only.
class SettingsFactory : public PubSub::Subscriber<Details::SettingsRequest>,
                        public PubSub::Publisher<Details::SettingsNotification> {
public:
    SettingsFactory();
    ~SettingsFactory() override;

    void notify(const Details::SettingsRequest& request) override;
};

}  // namespace Transition
