#include "PlayerProviderList.h"

#include <algorithm>
#include <typeinfo>

PlayerProviderList::PlayerProviderList(QObject* parent) : PubSub::Agent("PlayerProviderList"), QObject(parent) {
    subscribeAll(typeid(CompositionProvider).name());
}

PlayerProviderList::~PlayerProviderList() = default;

void PlayerProviderList::notify(const CompositionProviderRegisterRequest& request) {
    const CompositionProvider* provider = request.object;
    if (!provider)
        return;
    if (request.isDefault)
        default_ = provider;
    // A second announcement is followed once.
    if (std::find(providers_.begin(), providers_.end(), provider) != providers_.end())
        return;
    providers_.push_back(provider);
    connect(provider, &CompositionProvider::startRequested, this, [this] { emit startRequested(false); });
    connect(provider, &CompositionProvider::restartRequested, this, [this] { emit startRequested(true); });
    connect(provider, &CompositionProvider::activated, this, [this, provider] { useProvider(provider); });
    connect(provider, &CompositionProvider::deactivated, this, &PlayerProviderList::useDefaultProvider);
    connect(provider, &CompositionProvider::died, this, [this, provider] { remove(provider); });
}

void PlayerProviderList::useProvider(const CompositionProvider* provider) {
    // An exclusive provider keeps the player until it gives it up; its own
    // new composition still reaches the player.
    const bool held = std::any_of(providers_.begin(), providers_.end(), [provider](const CompositionProvider* p) {
        return p != provider && p->active && p->exclusive;
    });
    if (!held)
        show(provider);
}

void PlayerProviderList::useDefaultProvider() { show(default_); }

void PlayerProviderList::show(const CompositionProvider* provider) {
    current_ = provider;
    for (const CompositionProvider* p : providers_)
        const_cast<CompositionProvider*>(p)->active = p == provider;
    emit compositionChanged(provider ? provider->composition() : nullptr);
}

void PlayerProviderList::remove(const CompositionProvider* provider) {
    disconnect(provider, nullptr, this, nullptr);
    providers_.erase(std::remove(providers_.begin(), providers_.end(), provider), providers_.end());
    if (default_ == provider)
        default_ = nullptr;
    // Its composition goes with it: the player returns to its default.
    if (current_ == provider)
        useDefaultProvider();
}
