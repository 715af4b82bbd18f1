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
// codec of decoded data; making the stream opens nothing. A file that can no
// longer be read ends the stream, so that what is read with it goes on, and
// is marked in Core::UnreadableFiles; the next seek reads the file again.
template <class I>
class DecodingStream final : public Proc::StreamBase<I> {
public:
    using Format = typename decltype(std::declval<I>().GetFormatCodec())::element_type;
    using Data = typename decltype(std::declval<I>().Read())::element_type;

    DecodingStream(CodedStream stream, boost::intrusive_ptr<Format> format);

    long long GetDuration() const override { return decoder_.GetCodedStream().duration; }
    long long GetPosition() override { return decoder_.Position(); }
    void RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) override { seekTo_ = time; }
    void DoSeek() override;
    // A seek reaches its target, reading from the start where the file can
    // not be sought, or throws.
    bool GetSeekResult() override { return true; }
    // Counts the frames decoded so far under "Frames".
    Core::Property GetStatistic() const override;
    void ReleaseInternalData() override;
    boost::intrusive_ptr<Data> Read() override;
    boost::intrusive_ptr<Format> GetFormatCodec() const override { return format_; }

private:
    // The next frame; empty at the end, or once the file can not be read.
    Decoded next();
    // Ends the stream over the failure being handled.
    void lose();

    Decoder decoder_;
    // The file could not be read: the stream has ended until a seek.
    bool lost_ = false;
    const boost::intrusive_ptr<Format> format_;
    long long seekTo_ = 0;
};

using VideoDecodingStream = DecodingStream<Proc::IStreamVideo>;
using AudioDecodingStream = DecodingStream<Proc::IStreamAudio>;

}  // namespace Korvel::FF
