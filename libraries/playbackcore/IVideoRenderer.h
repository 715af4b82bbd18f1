#pragma once

#include <basekit/IRefCountable.h>

namespace Korvel::Player {

// Where a player shows its video frames (an OpenGL video window), shared by
// reference.
class IVideoRenderer : public virtual Korvel::IRefCountable {
protected:
    ~IVideoRenderer() override = 0;
};

inline IVideoRenderer::~IVideoRenderer() = default;

}  // namespace Korvel::Player
