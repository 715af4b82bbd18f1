#pragma once

#include <interface/Effect/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <memory>
#include <string>

namespace Korvel::Proc {
class Settings;
}

namespace Effect {

// Asks the effects catalogue, from its constructor, for the engine settings
// of one effect and the implementation to run it with. The catalogue answers
// during the request, so the answer is there when the constructor returns;
// an exception of the catalogue leaves the constructor. GUI thread only.
class SettingsRequester : public PubSub::Subscriber<Details::SettingsNotification>,
                          public PubSub::Publisher<Details::SettingsRequest> {
public:
    SettingsRequester(const Object* effect, Korvel::Conf::FrameInfo frame);
    ~SettingsRequester() override;

    // Takes over the answered settings.
    void notify(const Details::SettingsNotification& notification) override;

    // Null, and empty, while no answer came. The settings live as long as
    // the requester: whoever keeps them takes a copy.
    const Korvel::Proc::Settings* settings() const { return settings_.get(); }
    const std::string& implementation() const { return implementation_; }

private:
    std::unique_ptr<Korvel::Proc::Settings> settings_;
    std::string implementation_;
    bool asking_ = false;
};

}  // namespace Effect
