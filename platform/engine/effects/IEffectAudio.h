#pragma once

#include <engine/effects/IEffect.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

class IDataAudio;

// An audio effect over blocks of samples in any of the engine's formats.
class IEffectAudio : public IEffect {
public:
    // Processes the block, each sample at the progress of its own time; may
    // replace it by another block with the same time and format. Samples
    // that others may share are never changed.
    virtual void Process(boost::intrusive_ptr<IDataAudio>& block) = 0;

protected:
    ~IEffectAudio() override = default;
};

}  // namespace Korvel::Proc
