#pragma once

#include <interface/CompositionProvider/Messages.h>
#include <interface/PubSub/Publisher.h>

// Announces one provider to the player panel from its constructor; the
// panel has handled the announcement when the constructor returns, and the
// registrator can go at once.
class CompositionProviderRegistrator : public PubSub::Publisher<CompositionProviderRegisterRequest> {
public:
    CompositionProviderRegistrator(const CompositionProvider* provider, bool isDefault)
        : PubSub::Agent("CompositionProviderCompositionProviderRegistrator") {
        PubSub::publish(CompositionProviderRegisterRequest(provider, isDefault));
    }
};
