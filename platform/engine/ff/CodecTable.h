#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <map>
#include <string>
#include <vector>

namespace Korvel::FF {

// FFmpeg's codecs and coders, listed once: the lists never change while the
// process runs, and looking a codec up in them every time a stream is
// opened costs a walk over every coder FFmpeg has.
class CodecTable {
public:
    static const CodecTable& Instance();

    // The codec named `name` ("h264"), or null.
    const AVCodecDescriptor* Descriptor(const std::string& name) const;
    // The decoders or encoders of `id` in FFmpeg's own order; FFmpeg prefers
    // the first of them that is not experimental.
    const std::vector<const AVCodec*>& Decoders(AVCodecID id) const;
    const std::vector<const AVCodec*>& Encoders(AVCodecID id) const;

private:
    CodecTable();

    struct Coders {
        std::vector<const AVCodec*> decoders;
        std::vector<const AVCodec*> encoders;
    };
    const Coders& codersOf(AVCodecID id) const;

    std::map<std::string, const AVCodecDescriptor*> descriptors_;
    std::map<AVCodecID, Coders> coders_;
};

// The coder FFmpeg would choose among `coders`: the first stable one, else
// the first experimental one; null for none.
const AVCodec* PreferredCoder(const std::vector<const AVCodec*>& coders);

}  // namespace Korvel::FF
