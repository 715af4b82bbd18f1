#pragma once

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/StreamBase.h>
#include <engine/core/Property.h>
#include <engine/decode/Decoder.h>

#include <utility>

namespace Korvel::FF {

// A decoder as an engine stream: I is Proc::IStreamVideo or
// Proc::IStreamAudio. The output description is the coded stream's with the
// codec of decoded data; making the stream opens nothing.
template <class I>
class DecodingStream final : public Proc::StreamBase<I> {
public:
    using Format = typename decltype(std::declval<I>().GetFormatCodec())::element_type;
    using Data = typename decltype(std::declval<I>().Read())::element_type;

    DecodingStream(CodedStream stream, boost::intrusive_ptr<Format> format);

    long long GetDuration() const override { return decoder_.GetCodedStream().duration; }
    long long GetPosition() override { return decoder_.Position(); }
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override { seekTo_ = time; }
    void DoSeek() override { decoder_.Seek(seekTo_); }
    // A seek reaches its target, reading from the start where the file can
    // not be sought, or throws.
    bool GetSeekResult() override { return true; }
    // Counts the frames decoded so far under "Frames".
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override { decoder_.Release(); }
    boost::intrusive_ptr<Data> Read() override;
    boost::intrusive_ptr<Format> GetFormatCodec() const override { return format_; }

private:
    Decoder decoder_;
    const boost::intrusive_ptr<Format> format_;
    long long seekTo_ = 0;
};

using VideoDecodingStream = DecodingStream<Proc::IStreamVideo>;
using AudioDecodingStream = DecodingStream<Proc::IStreamAudio>;

}  // namespace Korvel::FF
