#pragma once

#include <map>
#include <set>

namespace Media {

class Controller;

// The bookkeeping that a provider shares with its controller: one engine
// per source object, and the executors that work for each engine.
template <class Engine, class Source, class Decoder>
class BaseProvider {
public:
    explicit BaseProvider(Controller& controller) : controller(controller) {}
    virtual ~BaseProvider() = default;
    BaseProvider(const BaseProvider&) = delete;
    BaseProvider& operator=(const BaseProvider&) = delete;

protected:
    // Has the controller drop every executor of the engine.
    void cancel(Engine* engine);
    // Forgets the executor; does not delete it.
    void finalize(Decoder* decoder);

    Controller& controller;
    std::map<Engine*, const Source*> engine2source;
    std::map<const Source*, Engine*> source2engine;
    std::map<Decoder*, Engine*> decoder2engine;
    std::map<Engine*, std::set<Decoder*>> engine2decoders;
};

}  // namespace Media

#include <logic/Media/BaseProvider.inl>
