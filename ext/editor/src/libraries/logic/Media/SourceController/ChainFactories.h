#pragma once

#include <engine/effects/IEffectFactory.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IFilterFactory;
}

namespace Media {

// The engine factories that the clip chains build with.
struct ChainFactories {
    // The engine's own factories.
    static ChainFactories engine();

    Korvel::Proc::IFilterFactory* filters = nullptr;
    boost::intrusive_ptr<Korvel::Proc::IEffectFactory> effects;
};

}  // namespace Media
