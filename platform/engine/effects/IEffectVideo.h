#pragma once

#include <engine/FrameInfo.h>
#include <engine/effects/IEffect.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

class IDataVideo;

// A video effect. Its frames come out as 32-bit BGRA (QImage::Format_ARGB32
// in memory, not premultiplied); frames of other formats are converted first.
// The exceptions are the colour-space converter
// (SettingsColorspaceConverter), whose frames come out in the format its
// settings name, and the stabilizer (SettingsEffectStabilizer), whose frames
// keep their format.
class IEffectVideo : public IEffect {
public:
    // Processes the frame at the progress of its own time; may replace it by
    // another frame with the same time and duration. The pixels of the frame
    // handed in are never changed when others may share them.
    virtual void Process(boost::intrusive_ptr<IDataVideo>& frame) = 0;
    // The size and pixel shape of what the effect makes of a frame of `input`.
    virtual Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const = 0;

protected:
    ~IEffectVideo() override = default;
};

}  // namespace Korvel::Proc
