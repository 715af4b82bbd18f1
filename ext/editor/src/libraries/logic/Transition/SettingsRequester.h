#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/Messages.h>

#include <memory>

namespace Korvel::Proc {
class Settings;
}

namespace Transition {

// Asks the transitions catalogue, from its constructor, for the engine
// settings of one transition. The catalogue answers during the request, so
// the answer is there when the constructor returns; an exception of the
// catalogue leaves the constructor. GUI thread only.
class SettingsRequester : public PubSub::Subscriber<Details::SettingsNotification>,
                          public PubSub::Publisher<Details::SettingsRequest> {
public:
    explicit SettingsRequester(const Object* transition);
    ~SettingsRequester() override;

    // Takes over the settings answered to its own request.
    void notify(const Details::SettingsNotification& notification) override;

    // Null while no answer came, as for a kind the catalogue does not know.
    // The settings live as long as the requester: whoever keeps them takes
    // a copy.
    const Korvel::Proc::Settings* settings() const { return settings_.get(); }

private:
    std::unique_ptr<Korvel::Proc::Settings> settings_;
    // Set while the requester's own request is being answered.
    bool asking_ = false;
};

}  // namespace Transition
