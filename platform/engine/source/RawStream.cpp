#include "engine/source/RawStream.h"

#include "engine/IFormatCodec.h"

#include <utility>

namespace Korvel::FF {

RawStream::RawStream(Proc::MediaType type, CodedStream coded,
                     boost::intrusive_ptr<const Conf::IFormatCodec> description)
    : type_(type), coded_(std::move(coded)), description_(std::move(description)) {}

boost::intrusive_ptr<const Conf::IFormatCodec> RawStream::GetFormatCodec() const { return description_; }

}  // namespace Korvel::FF
