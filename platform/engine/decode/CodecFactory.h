#pragma once

#include <engine/ICodecFactory.h>

namespace Korvel::FF {

// The codec factory on libavcodec. Holds no state.
class CodecFactory final : public Proc::ICodecFactory {
public:
    std::vector<std::string> GetCodecImplementations(const std::string& codecId, int direction,
                                                     int withHardware) const override;
    boost::intrusive_ptr<Proc::IStreamVideo> CreateVideoDecoder(
        const boost::intrusive_ptr<Proc::IStreamRaw>& stream) override;
    boost::intrusive_ptr<Proc::IStreamAudio> CreateAudioDecoder(
        const boost::intrusive_ptr<Proc::IStreamRaw>& stream) override;
    boost::intrusive_ptr<Proc::IStream> CreateVideoEncoder(
        const boost::intrusive_ptr<Proc::IStreamVideo>& stream,
        const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& format) override;
    boost::intrusive_ptr<Proc::IStream> CreateAudioEncoder(
        const boost::intrusive_ptr<Proc::IStreamAudio>& stream,
        const boost::intrusive_ptr<const Conf::IFormatCodecAudio>& format) override;
};

}  // namespace Korvel::FF
