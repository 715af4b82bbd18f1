#pragma once

#include <engine/effects/VideoFrames.h>
#include <engine/frames/BgraConverter.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

struct SwsContext;

namespace Korvel::Proc {
class IDataVideo;
class SettingsResizer;
}  // namespace Korvel::Proc

namespace Korvel::FF {

// Resizes frames into BGRA frames with libswscale, as SettingsResizer say;
// keeps its scaling context while sizes and formats stay the same. Used by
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
    struct ContextFreer {
        void operator()(SwsContext* context) const;
    };

    std::unique_ptr<SwsContext, ContextFreer> context_;
    BgraPool pool_;
    BgraPool cropPool_;
    // The picture's pixels, before they go between the bars.
    BgraPool picturePool_;
    BgraConverter converter_;
};

}  // namespace Korvel::FF
