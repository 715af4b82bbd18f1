#pragma once

#include <engine/encode/Encoder.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::Conf {
class IFormatCodecAudio;
}
namespace Korvel::Proc {
class IDataAudio;
class IStreamAudio;
}  // namespace Korvel::Proc

namespace Korvel::FF {

class AudioConverter;

// Encodes the blocks of an audio stream. They are resampled to the codec's
// sample format, rate and layout and cut into the codec's frames; the last
// frame is padded with silence for a codec that takes only whole frames.
// A sample format, rate or layout the codec does not take is replaced by
// the nearest one it does.
class AudioEncoder final : public Encoder {
public:
    AudioEncoder(boost::intrusive_ptr<Proc::IStreamAudio> source, const Conf::IFormatCodecAudio& format);
    ~AudioEncoder() override;

private:
    void configure(AVCodecContext& codec) override;
    void opened(AVCodecContext& codec) override;
    void feed() override;
    void sendBlock(const boost::intrusive_ptr<Proc::IDataAudio>& block);

    const boost::intrusive_ptr<Proc::IStreamAudio> source_;
    std::unique_ptr<AudioConverter> converter_;
    // Samples a frame takes; 0 when the codec takes any count.
    int frameSize_ = 0;
    bool inputEnded_ = false;
    bool started_ = false;
    // In the codec's time base, one sample a tick.
    long long nextPts_ = 0;
};

}  // namespace Korvel::FF
