#pragma once

#include <logic/Media/Controller.h>

namespace Media {

template <class Engine, class Source, class Decoder>
void BaseProvider<Engine, Source, Decoder>::cancel(Engine* engine) {
    const auto entry = engine2decoders.find(engine);
    if (entry == engine2decoders.end())
        return;
    const std::set<Decoder*> decoders = entry->second;
    for (Decoder* decoder : decoders) {
        controller.cancel(decoder);
        finalize(decoder);
    }
}

template <class Engine, class Source, class Decoder>
void BaseProvider<Engine, Source, Decoder>::finalize(Decoder* decoder) {
    const auto entry = decoder2engine.find(decoder);
    if (entry == decoder2engine.end())
        return;
    Engine* engine = entry->second;
    decoder2engine.erase(entry);
    const auto decoders = engine2decoders.find(engine);
    if (decoders == engine2decoders.end())
        return;
    decoders->second.erase(decoder);
    if (decoders->second.empty())
        engine2decoders.erase(decoders);
}

}  // namespace Media
