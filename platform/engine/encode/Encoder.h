#pragma once

#include <engine/TranscodingErrors.h>
#include <engine/core/Property.h>
#include <engine/ff/FFPtr.h>

#include <string>

namespace Korvel::Conf {
class IFormatCodec;
}

namespace Korvel::FF {

// One libavcodec encoder fed from an engine stream: it reads the stream,
// converts what it reads to what the codec takes and hands out the coded
// packets. Made unopened, so the description can be checked early and the
// codec opened when the stream processor starts. Every failure names the
// codec. Used by one thread at a time.
class Encoder {
public:
    virtual ~Encoder();

    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Opens the codec as the description says; `globalHeader` also puts its
    // headers in the codec's extradata. Throws ProcException naming the
    // codec: TE_FRAME_SIZE_NOT_SUPPORTED, TE_CODEC_OPEN_FAILED.
    void Open(bool globalHeader);
    // The next coded packet, timed in Context().time_base; null after the
    // last. Throws ProcException naming the codec when encoding fails, and
    // what the input stream throws.
    PacketPtr Next();

    const AVCodecContext& Context() const { return *codec_; }
    // The codec identifier of the description, such as "h264".
    const std::string& CodecId() const { return codecId_; }
    // Microseconds: the end of the input read so far.
    long long Position() const { return position_; }

protected:
    // Throws ProcException (TE_CODEC_NOT_SUPPORTED) when FFmpeg has no
    // encoder of that kind for the description's codec. A video encoder
    // takes the accelerated implementation that ChooseAcceleratedEncoder
    // gives, if any.
    Encoder(const Conf::IFormatCodec& format, AVMediaType type);

private:
    // `implName`: the FFmpeg encoder to use; empty for FFmpeg's preferred one.
    Encoder(const Conf::IFormatCodec& format, AVMediaType type, const std::string& implName);

protected:
    // Sets the context up from the description, before it opens.
    virtual void configure(AVCodecContext& codec) = 0;
    // After the codec has opened.
    virtual void opened(AVCodecContext& codec) {}
    // Reads the input on and sends the codec at most one frame; at the end
    // of the input sends the end (send(nullptr)). May send nothing.
    virtual void feed() = 0;

    // Sends one frame, or the end of the input for null.
    void send(const AVFrame* frame);
    [[noreturn]] void fail(Proc::TranscodingErrors code, const std::string& what) const;
    // The codec's implementation and identifier, such as "libx264 (h264)".
    std::string name() const;

    // The description's tree.
    const Core::Property settings_;
    const AVCodec* const encoder_;
    CodecContextPtr codec_;
    long long position_ = 0;

private:
    void applyBitrate(AVCodecContext& codec) const;

    const std::string codecId_;
    // An Intel accelerated encoder, whose opening failure has a code of its own.
    const bool intel_;
    bool flushing_ = false;
    bool ended_ = false;
};

// A positive whole number under `tag` of `tree`, else `fallback`.
long long PositiveOr(const Core::Property& tree, const char* tag, long long fallback);

}  // namespace Korvel::FF
