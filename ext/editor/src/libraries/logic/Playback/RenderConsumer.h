#pragma once

#include <logic/Playback/Engine.h>

#include <interface/Connection/View.h>
#include <interface/Device/OutputViewBase.h>

#include <QtCore/QMap>

namespace Playback {

// Follows every output of one medium and its link to a renderer, and tells
// the controller which renderer the control of each playback is to use.
// Outputs whose playback has no engine are ignored.
template <class M, class R>
class Controller::RenderConsumer : public Device::OutputViewBase<M>, public Connection::View<Device::Output<M>, R> {
public:
    using Output = Device::Output<M>;

    explicit RenderConsumer(Controller& controller)
        : PubSub::Agent(static_cast<const PubSub::Agent&>(controller)), controller(controller) {
        Message::View<Output>::observeAll();
    }

    R* renderer(Engine* engine) const { return renderers.value(engine); }

protected:
    void outputAdded(const Output* output) override { this->addSource(output); }
    void outputRemoved(const Output* output) override { this->removeSource(output); }
    void outputChanged(const Output* output, const Output* old) override {
        if (output->playback == old->playback)
            return;
        const auto& targets = this->connection(output);
        if (targets.empty())
            return;
        R* linked = const_cast<R*>(*targets.begin());
        if (old->playback)
            detach(old->playback);
        if (output->playback)
            attach(output->playback, linked);
    }
    using Device::OutputViewBase<M>::outputChanged;

    void connectionAdded(const Output* output, const R* renderer) override {
        if (output->playback)
            attach(output->playback, const_cast<R*>(renderer));
    }
    void connectionRemoved(const Output* output, const R*) override {
        if (output->playback)
            detach(output->playback);
    }
    using Connection::View<Output, R>::connectionAdded;
    using Connection::View<Output, R>::connectionRemoved;

private:
    void attach(const Playback::Object* playback, R* linked) {
        if (Engine* engine = controller.engineOf(playback)) {
            renderers.insert(engine, linked);
            controller.rendererChanged(engine);
        }
    }
    void detach(const Playback::Object* playback) {
        if (Engine* engine = controller.engineOf(playback)) {
            renderers.remove(engine);
            controller.rendererChanged(engine);
        }
    }

    Controller& controller;
    QMap<Engine*, R*> renderers;
};

}  // namespace Playback
