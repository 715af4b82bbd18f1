#pragma once

#include <engine/encode/Encoder.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

struct SwsContext;

namespace Korvel::Conf {
class IFormatCodecVideo;
}
namespace Korvel::Proc {
class IDataVideo;
class IStreamVideo;
}  // namespace Korvel::Proc

namespace Korvel::FF {

// Encodes the frames of a video stream. Frames of another size or pixel
// format than the codec's are scaled (bicubic, as FFmpeg's scale filter)
// and converted with one libswscale context, kept while the input stays
// the same. Frames are timed in slots of the frame rate; a frame whose
// slot is taken already is dropped, so a lower rate than the input's
// thins it out.
class VideoEncoder final : public Encoder {
public:
    VideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> source, const Conf::IFormatCodecVideo& format);
    ~VideoEncoder() override;

private:
    void configure(AVCodecContext& codec) override;
    void feed() override;
    // A frame of the codec's size and format with the picture of `frame`.
    FramePtr convert(const Proc::IDataVideo& frame);

    struct ScalerFreer {
        void operator()(SwsContext* context) const;
    };

    const boost::intrusive_ptr<Proc::IStreamVideo> source_;
    std::unique_ptr<SwsContext, ScalerFreer> scaler_;
    long long lastPts_;
};

}  // namespace Korvel::FF
