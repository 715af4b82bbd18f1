#pragma once

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Conf {
class IFormatCodecAudio;
class IFormatCodecVideo;
}  // namespace Korvel::Conf

namespace Korvel::Proc {

class IStream;
class IStreamAudio;
class IStreamRaw;
class IStreamVideo;

// Makes decoders and encoders. Safe from any thread.
class ICodecFactory {
public:
    virtual ~ICodecFactory() = default;

    // The names of the implementations of a codec identifier: decoders for
    // `direction` 0, encoders for 1; hardware ones only when `withHardware`
    // is not 0. Empty when the engine cannot handle the codec that way.
    virtual std::vector<std::string> GetCodecImplementations(const std::string& codecId, int direction,
                                                             int withHardware) const = 0;

    // A stream that decodes a video or audio stream of an opened source. It
    // opens the file and the decoder only when first read or sought. Throws
    // ProcException (TE_CODEC_NOT_SUPPORTED) when no decoder exists, and
    // when `stream` is null, of another kind or not made by this engine.
    virtual boost::intrusive_ptr<IStreamVideo> CreateVideoDecoder(const boost::intrusive_ptr<IStreamRaw>& stream) = 0;
    virtual boost::intrusive_ptr<IStreamAudio> CreateAudioDecoder(const boost::intrusive_ptr<IStreamRaw>& stream) = 0;

    // An encoder of `stream` into the codec that `format` describes, for a
    // stream processor (CreateStreamProcessor); its GetFormatCodecBase is
    // `format`. Values the format leaves out or at 0 (size, frame rate,
    // sample rate, layout) are the stream's; frames of another size or
    // pixel format are scaled and converted, audio resampled. The encoder
    // opens when the processor starts. Throws ProcException naming the
    // codec (TagCodecId): TE_CODEC_NOT_SUPPORTED when FFmpeg has no encoder
    // for it; and for null arguments.
    virtual boost::intrusive_ptr<IStream> CreateVideoEncoder(
        const boost::intrusive_ptr<IStreamVideo>& stream,
        const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& format) = 0;
    virtual boost::intrusive_ptr<IStream> CreateAudioEncoder(
        const boost::intrusive_ptr<IStreamAudio>& stream,
        const boost::intrusive_ptr<const Conf::IFormatCodecAudio>& format) = 0;
};

}  // namespace Korvel::Proc
