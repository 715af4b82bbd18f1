#pragma once

#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/Message/Types/Message.h>

// A composition provider announces itself to the player panel, which then
// follows it through its signals. No reply.
class CompositionProviderRegisterRequest : public Message::Types::Request<CompositionProvider> {
public:
    CompositionProviderRegisterRequest(const CompositionProvider* provider, bool isDefault)
        : Request(provider), isDefault(isDefault) {}

    // Makes the provider the panel's default one.
    bool isDefault;
};
