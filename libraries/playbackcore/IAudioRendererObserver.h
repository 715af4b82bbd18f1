#pragma once

#include <playbackcore/PlaybackCoreExport.h>

namespace Korvel::Player {

// Told by an audio renderer when its output has actually started, once
// after each successful Start. Not counted.
class PLAYBACKCORE_EXPORT IAudioRendererObserver {
public:
    virtual void ReadyForUse() = 0;

protected:
    ~IAudioRendererObserver() = default;
};

}  // namespace Korvel::Player
