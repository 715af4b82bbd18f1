#include "engine/decode/DecodingStream.h"

#include "engine/ProcException.h"
#include "engine/core/UnreadableFiles.h"
#include "engine/frames/DataAudioFF.h"
#include "engine/frames/DataVideoFF.h"

#include <glog/logging.h>

#include <utility>

namespace Korvel::FF {

template <class I>
DecodingStream<I>::DecodingStream(CodedStream stream, boost::intrusive_ptr<Format> format)
    : decoder_(std::move(stream)), format_(std::move(format)) {}

template <class I>
void DecodingStream<I>::lose() {
    lost_ = true;
    const Proc::ProcessingError error = Proc::ProcessingError::MakeProcessingErrorFromException(std::current_exception());
    decoder_.Release();
    if (Core::UnreadableFiles::Instance().MarkUnreadable(decoder_.GetCodedStream().path.string(), error))
        LOG(ERROR) << error.GetErrorDescription();
}

template <class I>
void DecodingStream<I>::DoSeek() {
    lost_ = false;
    try {
        decoder_.Seek(seekTo_);
    } catch (const Proc::InputUnreadableException&) {
        lose();
    }
}

template <class I>
void DecodingStream<I>::ReleaseInternalData() {
    lost_ = false;
    decoder_.Release();
}

template <class I>
Decoded DecodingStream<I>::next() {
    if (this->IsTerminated() || lost_)
        return {};
    try {
        return decoder_.Next();
    } catch (const Proc::InputUnreadableException&) {
        lose();
        return {};
    }
}

template <class I>
Core::Property DecodingStream<I>::GetStatistic() const {
    Core::Property statistic("Decoder");
    statistic["Frames"].SetInt64(decoder_.FramesDecoded());
    return statistic;
}

template <>
boost::intrusive_ptr<Proc::IDataVideo> DecodingStream<Proc::IStreamVideo>::Read() {
    Decoded decoded = next();
    if (!decoded)
        return nullptr;
    return Proc::DataVideoFF::Wrap(std::move(decoded.frame), decoded.time, decoded.duration);
}

template <>
boost::intrusive_ptr<Proc::IDataAudio> DecodingStream<Proc::IStreamAudio>::Read() {
    Decoded decoded = next();
    if (!decoded)
        return nullptr;
    return Proc::DataAudioFF::Wrap(std::move(decoded.frame), decoded.time);
}

template class DecodingStream<Proc::IStreamVideo>;
template class DecodingStream<Proc::IStreamAudio>;

}  // namespace Korvel::FF
