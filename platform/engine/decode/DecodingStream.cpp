#include "engine/decode/DecodingStream.h"

#include "engine/frames/DataAudioFF.h"
#include "engine/frames/DataVideoFF.h"

#include <utility>

namespace Korvel::FF {

template <class I>
DecodingStream<I>::DecodingStream(CodedStream stream, boost::intrusive_ptr<Format> format)
    : decoder_(std::move(stream)), format_(std::move(format)) {}

template <class I>
Core::Property DecodingStream<I>::GetStatistic() const {
    Core::Property statistic("Decoder");
    statistic["Frames"].SetInt64(decoder_.FramesDecoded());
    return statistic;
}

template <>
boost::intrusive_ptr<Proc::IDataVideo> DecodingStream<Proc::IStreamVideo>::Read() {
    if (this->IsTerminated())
        return nullptr;
    Decoded decoded = decoder_.Next();
    if (!decoded)
        return nullptr;
    return Proc::DataVideoFF::Wrap(std::move(decoded.frame), decoded.time, decoded.duration);
}

template <>
boost::intrusive_ptr<Proc::IDataAudio> DecodingStream<Proc::IStreamAudio>::Read() {
    if (this->IsTerminated())
        return nullptr;
    Decoded decoded = decoder_.Next();
    if (!decoded)
        return nullptr;
    return Proc::DataAudioFF::Wrap(std::move(decoded.frame), decoded.time);
}

template class DecodingStream<Proc::IStreamVideo>;
template class DecodingStream<Proc::IStreamAudio>;

}  // namespace Korvel::FF
