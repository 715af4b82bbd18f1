#pragma once

#include <interface/CompositionProvider/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QObject>

#include <vector>

namespace Composition {
class Object;
}

// The player panel's side of composition providers: every provider
// announced to the player is listed and followed through its signals. The
// provider that asks to be shown (activated) becomes the one in use and its
// composition is shown, unless another provider in use is exclusive; one
// that gives up (deactivated) returns the player to the default provider,
// exclusive or not; start and restart requests ask the player to play; a
// provider that dies leaves the list. GUI thread only.
class PlayerProviderList : public QObject, public PubSub::Subscriber<CompositionProviderRegisterRequest> {
    Q_OBJECT
public:
    explicit PlayerProviderList(QObject* parent = nullptr);
    ~PlayerProviderList() override;

    const std::vector<const CompositionProvider*>& providers() const { return providers_; }
    const CompositionProvider* defaultProvider() const { return default_; }
    // The provider whose composition is shown; null for none.
    const CompositionProvider* current() const { return current_; }

    void notify(const CompositionProviderRegisterRequest& request) override;

public slots:
    // Shows the provider's composition and marks it as the one in use;
    // ignored while another listed provider is active and exclusive.
    void useProvider(const CompositionProvider* provider);
    // Returns to the default provider (none without one).
    void useDefaultProvider();

signals:
    // The composition the player is to show from now on; null for none.
    void compositionChanged(const Composition::Object* composition);
    // The player is to start playing, from the beginning when restarting.
    void startRequested(bool restart);

private:
    void remove(const CompositionProvider* provider);
    // Marks `provider` alone as active and shows its composition.
    void show(const CompositionProvider* provider);

    std::vector<const CompositionProvider*> providers_;
    const CompositionProvider* default_ = nullptr;
    const CompositionProvider* current_ = nullptr;
};
