#pragma once

#include <engine/IStream.h>
#include <engine/StreamBase.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::FF {

class Encoder;

// An encoder as the engine stream that the codec factory hands out and a
// stream processor takes: it describes the coded output and knows its
// input's duration; the processor drives the encoder inside. Reading it
// directly is not supported.
class EncodingStream final : public Proc::StreamBase<Proc::IStream> {
public:
    // Takes `encoder`, which reads `source`.
    EncodingStream(std::unique_ptr<Encoder> encoder, boost::intrusive_ptr<Proc::IStream> source,
                   boost::intrusive_ptr<const Conf::IFormatCodec> format);
    ~EncodingStream() override;

    long long GetDuration() const override { return source_->GetDuration(); }
    long long GetPosition() override;
    boost::intrusive_ptr<const Conf::IFormatCodec> GetFormatCodecBase() const override { return format_; }

    Encoder& GetEncoder() { return *encoder_; }

private:
    const std::unique_ptr<Encoder> encoder_;
    const boost::intrusive_ptr<Proc::IStream> source_;
    const boost::intrusive_ptr<const Conf::IFormatCodec> format_;
};

}  // namespace Korvel::FF
