#include "engine/encode/EncodingStream.h"

#include "engine/encode/Encoder.h"

#include <utility>

namespace Korvel::FF {

EncodingStream::EncodingStream(std::unique_ptr<Encoder> encoder, boost::intrusive_ptr<Proc::IStream> source,
                               boost::intrusive_ptr<const Conf::IFormatCodec> format)
    : encoder_(std::move(encoder)), source_(std::move(source)), format_(std::move(format)) {}

EncodingStream::~EncodingStream() = default;

long long EncodingStream::GetPosition() { return encoder_->Position(); }

}  // namespace Korvel::FF
