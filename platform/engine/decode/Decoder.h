#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include <engine/decode/DecoderSessions.h>
#include <engine/ff/FFPtr.h>
#include <engine/source/CodedStream.h>

namespace Korvel::FF {

// One decoded frame and its span in microseconds.
struct Decoded {
    FramePtr frame;
    long long time = 0;
    long long duration = 0;

    explicit operator bool() const { return frame != nullptr; }
};

// Decodes one stream of a file. Makes nothing until first asked for a frame
// or a seek: then it opens the file on its own and the stream's decoder.
// Damaged packets are skipped; a read error of the file ends the stream.
// A file that is gone, or whose size is no longer the one it had when the
// stream was described (cut short or replaced), throws
// InputUnreadableException where it is opened or read.
// A video frame's span reaches to the next frame's start, so the decoder
// reads one frame ahead; the last frame's span reaches to the stream's end.
// The last few video frames handed out are kept: a seek back to one of them
// (a paused player stepping on from the frame it shows) hands them out
// again instead of decoding from a key frame. Its open file and codec count
// with DecoderSessions: parked there, it lets them and its frames go and
// opens again where it was at its next use. Used by one thread at a time.
class Decoder {
public:
    // Throws ProcException (TE_CODEC_NOT_SUPPORTED) when FFmpeg has no
    // decoder for the stream.
    explicit Decoder(CodedStream stream);
    ~Decoder();

    const CodedStream& GetCodedStream() const { return stream_; }

    // The next frame in presentation order; empty at the end.
    Decoded Next();
    // Makes the frame whose span contains `time` the next one (the first
    // frame for a time before it, none past the end); a block of audio then
    // starts with the sample holding `time`, its samples as a read from the
    // stream's start gives them. Where the file can not be sought (some raw
    // audio streams, such as ADTS AAC and AC-3) the stream is read from its
    // start instead. A still picture is always read again from the file's
    // start.
    void Seek(long long time);
    // The start of the next frame; the end of the last one once the stream
    // has ended.
    long long Position() const;
    // Closes the file and the decoder; the next frame is the first again.
    void Release();
    long long FramesDecoded() const { return framesDecoded_; }

private:
    friend class DecoderSessions;
    class Use;

    Decoded next();
    void seek(long long time);
    long long position() const;
    void release();
    // Called by DecoderSessions, under its lock, while no call runs: gives
    // up the session and the frames, keeping the position.
    DecoderSession park();
    // A seek that follows may take over the session of a parked decoder of
    // the same stream.
    void open(bool seeking);
    // The next frame with its span; a video frame's reaches to the start of
    // the frame after it, which is read ahead.
    Decoded decode();
    // The next frame out of the decoder, timed by its own stamps.
    Decoded receive();
    // The file and the decoder of the stream, new.
    DecoderSession openSession() const;
    // The stream's file, opened anew; throws InputUnreadableException when
    // it can not be opened or has changed.
    FormatContextPtr openFile() const;
    // Throws InputUnreadableException when the file no longer holds the
    // version that the stream was described from.
    void checkUnchanged() const;
    // The same, at most once a second while frames are read.
    void checkNowAndThen() const;
    [[noreturn]] void throwUnreadable(const std::string& why) const;
    CodecContextPtr openCodec() const;
    // The codec opened anew for the calling thread (see WaitedOnThread),
    // before a seek that flushes it anyway.
    void reopenCodec();
    // True for a video frame at `time` that lies ahead of the next frame
    // with no key frame in the file's index between them: reading on costs
    // less than seeking back to that key frame and gives the same pictures.
    bool canReadOnTo(long long time);
    // The first of `decoded` and the frames after it whose span ends after
    // `time`; a block of audio from the sample whose span holds `time` on.
    Decoded skipTo(long long time, Decoded decoded);
    // Drops the samples of an audio block before the one holding `time`.
    void trimTo(long long time, Decoded& decoded) const;
    // Makes the kept frame whose span holds `time` the next one; false
    // when none does.
    bool replayTo(long long time);
    // Keeps a reference to a video frame handed out.
    void remember(const Decoded& decoded);
    long long frameDuration(const AVFrame& frame) const;

    const CodedStream stream_;
    mutable FileCheck fileCheck_;
    mutable std::chrono::steady_clock::time_point checked_;
    DecoderSession session_;
    // Parked: the session is gone and the next call opens it again at
    // `resumeAt_`.
    bool parked_ = false;
    long long resumeAt_ = 0;
    // The frame a seek found, handed out next.
    Decoded pending_;
    // The frame after the one handed out last, which ends that one's span.
    Decoded ahead_;
    // The video frames handed out last, in order and with none between
    // them; those from `replayFrom_` on are handed out again first, then
    // `pending_` and the decoder's.
    std::deque<Decoded> recent_;
    std::size_t replayFrom_ = 0;
    const bool spansToNextFrame_;
    // Microseconds that decoding starts before a seek target.
    const long long leadIn_;
    bool demuxerEnded_ = false;
    bool ended_ = false;
    // Microseconds: where the next frame is expected to start.
    long long next_ = 0;
    long long framesDecoded_ = 0;
    long long packetsSent_ = 0;
    // While a seek decodes towards its target: packets whose frames end a
    // frame or more before this time are decoded only if other frames
    // refer to them. INT64_MIN outside seeks.
    long long discardBefore_ = INT64_MIN;

    void sendPacket();
};

}  // namespace Korvel::FF
