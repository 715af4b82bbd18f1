#pragma once

#include <engine/effects/VideoFrames.h>
#include <engine/ff/FFPtr.h>
#include <engine/frames/BgraConverter.h>
#include <engine/frames/FrameScaler.h>

#include <boost/intrusive_ptr.hpp>


namespace Korvel::Proc {
class IDataVideo;
class SettingsResizer;
}  // namespace Korvel::Proc

namespace Korvel::FF {

// Resizes frames into BGRA frames with libswscale, as SettingsResizer say;
// keeps its scaling contexts while sizes and formats stay the same. Used by
// one thread at a time.
class FrameResizer {
public:
    FrameResizer();
    ~FrameResizer();

    FrameResizer(const FrameResizer&) = delete;
    FrameResizer& operator=(const FrameResizer&) = delete;

    // The resized frame, timed like `frame`.
    boost::intrusive_ptr<Proc::IDataVideo> Resize(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                  const Proc::SettingsResizer& settings);

private:
    FrameScaler scaler_;
    // For SettingsResizer::SCALE_BEST.
    FrameScaler bestScaler_;
    // The part of the source picture that is scaled, lent to the scaler.
    FramePtr part_;
    BgraPool pool_;
    BgraPool cropPool_;
    // The picture's pixels, before they go between the bars.
    BgraPool picturePool_;
    BgraConverter converter_;
};

}  // namespace Korvel::FF
