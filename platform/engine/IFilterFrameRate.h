#pragma once

#include <engine/IStreamVideo.h>

namespace Korvel::Proc {

class SettingsFilterFrameRate;

// A frame-rate filter: a video stream of a constant frame rate over a
// source, whose rate may be set again.
class IFilterFrameRate : public IStreamVideo {
public:
    // Takes the new rate; the stream starts again from time 0 at its next
    // read, unless a seek comes first. No thread may read the stream
    // meanwhile.
    virtual void SetSettings(const SettingsFilterFrameRate& settings) = 0;

protected:
    ~IFilterFrameRate() override = default;
};

}  // namespace Korvel::Proc
