#pragma once

#include <relaybus/Object.h>

#include <QtCore/QObject>

namespace Composition {
class Object;
}

// Offers one composition to the player panel, and tells it by signals when
// to show it (activated), to return to its default (deactivated), to play
// it (startRequested, restartRequested) and that the provider is gone
// (died, the last signal). It routes its own registration with the panel.
class CompositionProvider : public QObject, public virtual PubSub::Object {
    Q_OBJECT

public:
    explicit CompositionProvider(QObject* parent = nullptr);
    // Emits died().
    ~CompositionProvider() override;

    // Emit activated() and deactivated(); neither touches a flag.
    void activate();
    void deactivate();
    // Keeps the composition (not owned) and emits activated() for one,
    // deactivated() for none, also when it is unchanged.
    void setComposition(const Composition::Object* composition);
    const Composition::Object* composition() const { return composition_; }

    // Set by the player panel while it shows this provider's composition.
    bool active = false;
    // Set by creators of special providers, which test it themselves.
    bool exclusive = false;

Q_SIGNALS:
    void activated();
    void deactivated();
    void startRequested();
    void restartRequested();
    void died();

private:
    const Composition::Object* composition_ = nullptr;
};
