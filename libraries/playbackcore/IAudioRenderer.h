#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Player {

// Where a player plays its sound (an audio output device), shared by
// reference.
class IAudioRenderer : public virtual Korvel::IRefCountable {
protected:
    ~IAudioRenderer() override = 0;
};

inline IAudioRenderer::~IAudioRenderer() = default;

}  // namespace Korvel::Player
