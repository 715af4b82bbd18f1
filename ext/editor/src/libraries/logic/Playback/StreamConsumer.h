#pragma once

#include <logic/Playback/Engine.h>

#include <interface/Playback/Object.h>
#include <interface/Stream/View.h>

#include <playdeck/Control.h>

#include <map>

namespace Playback {

// Asks the stream providers for the stream of one medium of each engine's
// playback, follows that request only, marks the stream in use while the
// control holds it and hands every new stream to the control. The requests
// live here; their providers own them in the view sense.
template <class M, class I>
class Controller::StreamConsumer : public Stream::View<M, I> {
public:
    using Request = Stream::Object<M, I>;

    explicit StreamConsumer(Controller& controller)
        : PubSub::Agent(static_cast<const PubSub::Agent&>(controller)), controller(controller) {}
    // Returns the requests still held: a provider that outlives this
    // consumer must not keep them after their memory goes.
    ~StreamConsumer() override {
        engineOf.clear();
        for (auto& entry : requests)
            drop(entry.second);
    }

    void observe(Engine* engine, const M* media) {
        Request& request = requests[engine];
        engineOf[&request] = engine;
        request.source = media;
        this->doAdd(&request, false);
        boundStream(engine);
        if (isStreamAvailable(engine))
            controller.streamChanged(engine);
    }

    void forget(Engine* engine) {
        const auto entry = requests.find(engine);
        if (entry == requests.end())
            return;
        // Unmapped first: what the removal reports is no stream of the
        // engine's, which would give the engine the old stream back.
        engineOf.erase(&entry->second);
        drop(entry->second);
        requests.erase(entry);
    }

    void boundStream(Engine* engine) {
        Request* request = followed(engine);
        if (!request)
            return;
        const Composition::Range* range = engine->playback ? engine->playback->boundRange : nullptr;
        const long long from = range ? range->from : 0;
        const long long to = range ? range->to : 0;
        if (request->from == from && request->to == to)
            return;
        auto chain = this->change(request);
        chain->from = from;
        chain->to = to;
    }

    bool isStreamAvailable(Engine* engine) const {
        const Request* request = followed(engine);
        return request && request->isAvailable;
    }
    bool isStreamUsed(Engine* engine) const {
        const Request* request = followed(engine);
        return request && request->isUsing;
    }

    boost::intrusive_ptr<I> useStream(Engine* engine) {
        Request* request = followed(engine);
        if (!request)
            return nullptr;
        if (!request->isUsing) {
            auto chain = this->change(request);
            chain->isUsing = true;
        }
        return request->isUsing ? request->impl : nullptr;
    }

    void releaseStream(Engine* engine) {
        Request* request = followed(engine);
        if (!request || !request->isUsing)
            return;
        auto chain = this->change(request);
        chain->isUsing = false;
    }

protected:
    void implChanged(const Request* request) override {
        if (Engine* engine = engineFor(request)) {
            engine->control->setStream(request->impl);
            controller.streamChanged(engine);
        }
    }
    void versionChanged(const Request* request) override {
        if (Engine* engine = engineFor(request))
            controller.streamChanged(engine);
    }
    void isAvailable(const Request* request, bool) override {
        if (Engine* engine = engineFor(request))
            controller.streamChanged(engine);
    }
    using Stream::View<M, I>::implChanged;
    using Stream::View<M, I>::versionChanged;
    using Stream::View<M, I>::isAvailable;

private:
    void drop(Request& request) {
        if (this->streamIsObserved(&request))
            this->doRemove(&request);
        if (this->streamIsObserved(&request))
            this->streamForget(&request);
    }
    Request* followed(Engine* engine) const {
        const auto entry = requests.find(engine);
        if (entry == requests.end() || !this->streamIsObserved(&entry->second))
            return nullptr;
        return const_cast<Request*>(&entry->second);
    }
    Engine* engineFor(const Request* request) const {
        const auto entry = engineOf.find(request);
        return entry == engineOf.end() ? nullptr : entry->second;
    }

    Controller& controller;
    std::map<Engine*, Request> requests;
    std::map<const Request*, Engine*> engineOf;
};

}  // namespace Playback
