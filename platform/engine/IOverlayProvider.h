#pragma once

#include <basekit/IRefCountable.h>
#include <engine/FrameInfo.h>
#include <engine/core/Property.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

class IDataVideo;
struct CropInfo;

// Gives the overlay filter a picture to draw over each frame (titles).
// Called by the thread reading the filter, one call at a time.
class IOverlayProvider : public virtual Korvel::IRefCountable {
public:
    // Lets go of what the provider keeps between pictures; the filter calls
    // it when its stream seeks or releases its data.
    virtual void Reset() = 0;
    virtual Core::Property GetStatistic() const = 0;
    // The picture for the frame at `time` (microseconds) of that size: a
    // full-frame PF_ARGB32 frame with straight alpha, transparent where
    // nothing is drawn; null when there is nothing to draw. The crop is the
    // caller's, which the provider may read; the picture covers the whole
    // frame. A picture once handed out is never drawn on again: a new look
    // comes in a new picture, and the same one again means the same pixels.
    virtual boost::intrusive_ptr<IDataVideo> GetPicture(long long time, const Conf::FrameInfo& info,
                                                        CropInfo& crop) = 0;

protected:
    ~IOverlayProvider() override = default;
};

}  // namespace Korvel::Proc
