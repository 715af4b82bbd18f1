#include "engine/decode/Decoder.h"

#include "engine/IPolicyEx.h"
#include "engine/ProcException.h"
#include "engine/core/UnreadableFiles.h"
#include "engine/ff/CodecTable.h"
#include "engine/ff/FFError.h"
#include "engine/ff/OpenInput.h"
#include "engine/ff/SoftwareCoder.h"
#include "engine/ff/WorkerThreads.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <boost/exception/get_error_info.hpp>
#include <glog/logging.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace Korvel::FF {

namespace {

// A frame without a time of its own follows the one before it.
constexpr long long noTime = INT64_MIN;

// Video frames kept after they were handed out: enough for a player that
// reads two frames past the one it shows and then seeks back to it.
constexpr std::size_t kRecentFrames = 3;

// Another reference to a decoded frame's pictures.
Decoded copyOf(const Decoded& decoded) {
    FramePtr frame(av_frame_clone(decoded.frame.get()));
    if (!frame)
        ThrowError(AVERROR(ENOMEM), "Can not allocate a frame");
    return {std::move(frame), decoded.time, decoded.duration};
}

// The software decoders of the stream's codec that the decoder policy
// allows, FFmpeg's preferred one first.
std::vector<const AVCodec*> decodersOf(const CodedStream& stream) {
    std::vector<const AVCodec*> decoders;
    if (!stream.parameters)
        return decoders;
    const AVCodecID id = stream.parameters->codec_id;
    const auto policy = Core::GetDecoderPolicy();
    const std::string codecId = avcodec_get_name(id);
    auto allowed = [&](const AVCodec* codec) {
        return codec && IsSoftwareCoder(*codec) && !(policy && policy->IsDisabled(codecId, codec->name));
    };
    const std::vector<const AVCodec*>& all = CodecTable::Instance().Decoders(id);
    if (const AVCodec* preferred = PreferredCoder(all); allowed(preferred))
        decoders.push_back(preferred);
    for (const AVCodec* codec : all)
        if (allowed(codec) && std::find(decoders.begin(), decoders.end(), codec) == decoders.end())
            decoders.push_back(codec);
    return decoders;
}

// Microseconds of a stream that its decoder needs before a seek target to
// give the target's samples as a straight read gives them. A video decoder
// starts at a key frame: none. Audio codecs overlap each frame's transform
// with the frame before it (AAC, MP3, Vorbis, Opus) and MP3 takes bits from
// the frames before it, while FFmpeg marks them all as made of key frames.
// Opus states a pre-roll (80 ms) after which its output sounds right; its
// state comes within float rounding of a straight read's after about three
// times that. So every audio stream gets three times the stated pre-roll, at
// least one frame and at least 250 ms, which also covers codecs whose frame
// size varies and MP3's bit reservoir. For PCM it costs only the decoding.
long long leadInOf(const CodedStream& stream) {
    const AVCodecParameters* parameters = stream.parameters.get();
    if (!parameters || parameters->codec_type != AVMEDIA_TYPE_AUDIO || parameters->sample_rate <= 0)
        return 0;
    constexpr long long least = AV_TIME_BASE / 4;
    const long long samples = std::max<long long>(3LL * parameters->seek_preroll, parameters->frame_size);
    return std::max<long long>(least, av_rescale(samples, AV_TIME_BASE, parameters->sample_rate));
}

}  // namespace

// Marks the decoder in a call for DecoderSessions, which parks no decoder
// in a call.
class Decoder::Use {
public:
    explicit Use(const Decoder& decoder) : decoder_(decoder) { DecoderSessions::Instance().Enter(&decoder_); }
    ~Use() { DecoderSessions::Instance().Leave(&decoder_); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    const Decoder& decoder_;
};

Decoder::Decoder(CodedStream stream)
    : stream_(std::move(stream)),
      fileCheck_(stream_.file),
      checked_(std::chrono::steady_clock::now()),
      spansToNextFrame_(stream_.parameters && stream_.parameters->codec_type == AVMEDIA_TYPE_VIDEO),
      leadIn_(leadInOf(stream_)) {
    if (decodersOf(stream_).empty())
        KORVEL_THROW_PROC(
            Proc::ProcException(), Proc::TE_CODEC_NOT_SUPPORTED,
            "No decoder for stream " + std::to_string(stream_.index) + " of \"" + stream_.path.string() + "\"");
    DecoderSessions::Instance().Add(this, spansToNextFrame_ ? DecoderSessions::Video : DecoderSessions::Audio,
                                    stream_.path.string() + ":" + std::to_string(stream_.index));
}

Decoder::~Decoder() { DecoderSessions::Instance().Remove(this); }

void Decoder::open(bool seeking) {
    DecoderSession session = DecoderSessions::Instance().Acquire(this, seeking);
    if (session) {
        // Taken over from a parked decoder: the seek that follows positions it.
        avcodec_flush_buffers(session.codec.get());
        session_ = std::move(session);
        // The parked file may have changed while it waited.
        checkUnchanged();
        if (session_.waitedOn != WaitedOnThread::IsCurrent())
            reopenCodec();
    } else {
        try {
            session_ = openSession();
        } catch (...) {
            DecoderSessions::Instance().Closed(this);
            throw;
        }
        Core::UnreadableFiles::Instance().MarkReadable(stream_.path.string());
    }
    demuxerEnded_ = false;
    ended_ = false;
    next_ = 0;
}

[[noreturn]] void Decoder::throwUnreadable(const std::string& why) const {
    KORVEL_THROW_PROC(Proc::InputUnreadableException() << TagFilename(stream_.path.string()),
                      Proc::TE_INPUT_CORRUPTED, "\"" + stream_.path.string() + "\" can no longer be read: " + why);
}

void Decoder::checkUnchanged() const {
    checked_ = std::chrono::steady_clock::now();
    if (!fileCheck_.Unchanged(stream_.path.string()))
        throwUnreadable("it has changed since it was opened");
}

void Decoder::checkNowAndThen() const {
    if (std::chrono::steady_clock::now() - checked_ >= std::chrono::seconds(1))
        checkUnchanged();
}

FormatContextPtr Decoder::openFile() const {
    FormatContextPtr container;
    try {
        container = OpenInput(stream_.path, stream_.format);
    } catch (const Proc::ProcException& e) {
        const std::string* description = boost::get_error_info<TagDescription>(e);
        throwUnreadable(description ? *description : e.what());
    }
    checkUnchanged();
    // Containers that add streams while they are read only know them all
    // after probing, which reads seconds of the file: it is done only when
    // the stream is not known yet. Those known come in the order they came
    // when the file was described, and the decoder is set up from that
    // description.
    if ((container->ctx_flags & AVFMTCTX_NOHEADER) && static_cast<unsigned>(stream_.index) >= container->nb_streams) {
        if (const int error = avformat_find_stream_info(container.get(), nullptr); error < 0)
            throwUnreadable("its streams can not be read: " + ErrorText(error));
    }
    if (stream_.index < 0 || static_cast<unsigned>(stream_.index) >= container->nb_streams)
        throwUnreadable("stream " + std::to_string(stream_.index) + " is missing");
    return container;
}

DecoderSession Decoder::openSession() const {
    FormatContextPtr container = openFile();
    for (unsigned i = 0; i < container->nb_streams; ++i)
        container->streams[i]->discard = static_cast<int>(i) == stream_.index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    DecoderSession session;
    session.codec = openCodec();
    session.waitedOn = WaitedOnThread::IsCurrent();
    session.packet.reset(av_packet_alloc());
    if (!session.packet)
        ThrowError(AVERROR(ENOMEM), "Can not make a decoder");
    session.container = std::move(container);
    return session;
}

void Decoder::reopenCodec() {
    session_.codec = openCodec();
    session_.waitedOn = WaitedOnThread::IsCurrent();
}

// The first allowed decoder that opens.
CodecContextPtr Decoder::openCodec() const {
    std::string failures;
    for (const AVCodec* decoder : decodersOf(stream_)) {
        CodecContextPtr codec(avcodec_alloc_context3(decoder));
        if (!codec)
            ThrowError(AVERROR(ENOMEM), "Can not make a decoder");
        if (const int error = avcodec_parameters_to_context(codec.get(), stream_.parameters.get()); error < 0)
            ThrowError(error, "Can not set up the decoder");
        codec->pkt_timebase = stream_.timeBase;
        codec->thread_count = DecoderThreads();
        const int error = avcodec_open2(codec.get(), decoder, nullptr);
        if (error >= 0)
            return codec;
        LOG(WARNING) << "Can not open the decoder " << decoder->name << ": " << ErrorText(error);
        failures += std::string(failures.empty() ? "" : "; ") + decoder->name + ": " + ErrorText(error);
    }
    KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_CODEC_OPEN_FAILED,
                      "Can not open a decoder of stream " + std::to_string(stream_.index) + " of \"" +
                          stream_.path.string() + "\": " + (failures.empty() ? "every decoder is disabled" : failures));
}

long long Decoder::frameDuration(const AVFrame& frame) const {
    if (frame.sample_rate > 0 && frame.nb_samples > 0)
        return av_rescale(frame.nb_samples, AV_TIME_BASE, frame.sample_rate);
    if (frame.pkt_duration > 0)
        return av_rescale_q(frame.pkt_duration, stream_.timeBase, AV_TIME_BASE_Q);
    if (stream_.frameRate.num > 0)
        return av_rescale_q(1, av_inv_q(stream_.frameRate), AV_TIME_BASE_Q);
    return 0;
}

Decoded Decoder::decode() {
    Decoded decoded = ahead_ ? std::move(ahead_) : receive();
    ahead_ = {};
    if (!decoded)
        return {};
    if (decoded.time == noTime)
        decoded.time = next_;
    if (spansToNextFrame_) {
        // Containers state durations that leave gaps or overlap; the next
        // frame's start is what ends a frame.
        ahead_ = receive();
        if (ahead_ && ahead_.time != noTime && ahead_.time > decoded.time)
            decoded.duration = ahead_.time - decoded.time;
        else if (!ahead_)
            decoded.duration = std::max(decoded.duration, stream_.duration - decoded.time);
    }
    next_ = decoded.time + decoded.duration;
    return decoded;
}

Decoded Decoder::receive() {
    if (!session_.codec)
        open(false);
    if (ended_)
        return {};
    FramePtr frame(av_frame_alloc());
    if (!frame)
        ThrowError(AVERROR(ENOMEM), "Can not allocate a frame");
    for (;;) {
        const int received = avcodec_receive_frame(session_.codec.get(), frame.get());
        if (received == 0) {
            const int64_t pts = frame->best_effort_timestamp;
            Decoded decoded;
            decoded.time =
                pts != AV_NOPTS_VALUE ? av_rescale_q(pts, stream_.timeBase, AV_TIME_BASE_Q) - stream_.origin : noTime;
            decoded.duration = frameDuration(*frame);
            decoded.frame = std::move(frame);
            ++framesDecoded_;
            return decoded;
        }
        if (received == AVERROR_EOF) {
            ended_ = true;
            return {};
        }
        if (received != AVERROR(EAGAIN) && received != AVERROR_INVALIDDATA)
            ThrowError(received, "Can not decode stream " + std::to_string(stream_.index));
        if (received == AVERROR_INVALIDDATA) {
            checkUnchanged();
            continue;
        }

        checkNowAndThen();
        const int read = demuxerEnded_ ? AVERROR_EOF : av_read_frame(session_.container.get(), session_.packet.get());
        if (read < 0) {
            checkUnchanged();
            if (read != AVERROR_EOF)
                VLOG(1) << "Reading \"" << stream_.path.string() << "\" ended early: " << ErrorText(read);
            demuxerEnded_ = true;
            // Drains the decoder; a second drain request is refused and ends the stream.
            if (avcodec_send_packet(session_.codec.get(), nullptr) < 0) {
                ended_ = true;
                return {};
            }
            continue;
        }
        if (session_.packet->stream_index != stream_.index) {
            av_packet_unref(session_.packet.get());
            continue;
        }
        sendPacket();
    }
}

void Decoder::sendPacket() {
    // Frames that the seek drops anyway need no pixels unless others are
    // predicted from them. A frame's margin keeps the one before the target,
    // which ends where the target's frame starts, whatever the container's
    // durations say.
    const AVPacket& packet = *session_.packet;
    bool discardable = false;
    if (discardBefore_ != INT64_MIN && packet.pts != AV_NOPTS_VALUE && packet.duration > 0) {
        const long long end = av_rescale_q(packet.pts + packet.duration * 2, stream_.timeBase, AV_TIME_BASE_Q);
        discardable = end - stream_.origin <= discardBefore_;
    }
    session_.codec->skip_frame = discardable ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    ++packetsSent_;
    const int sent = avcodec_send_packet(session_.codec.get(), session_.packet.get());
    av_packet_unref(session_.packet.get());
    if (sent == AVERROR_INVALIDDATA) {
        // A file written over where it is read gives damaged packets.
        checkUnchanged();
        VLOG(1) << "Skipped a damaged packet of stream " << stream_.index << " of \"" << stream_.path.string()
                << "\"";
    } else if (sent < 0 && sent != AVERROR(EAGAIN))
        ThrowError(sent, "Can not decode stream " + std::to_string(stream_.index));
}

Decoded Decoder::Next() {
    const Use use(*this);
    if (parked_) {
        parked_ = false;
        seek(resumeAt_);
    }
    return next();
}

void Decoder::Seek(long long time) {
    const Use use(*this);
    parked_ = false;
    // An open file is read on where it is: a seek is where a change made
    // meanwhile is noticed.
    if (session_.container)
        checkUnchanged();
    seek(time);
}

long long Decoder::Position() const {
    const Use use(*this);
    return parked_ ? resumeAt_ : position();
}

void Decoder::Release() {
    const Use use(*this);
    parked_ = false;
    release();
}

DecoderSession Decoder::park() {
    resumeAt_ = position();
    parked_ = true;
    pending_ = {};
    ahead_ = {};
    recent_.clear();
    replayFrom_ = 0;
    demuxerEnded_ = false;
    ended_ = false;
    DecoderSession session = std::move(session_);
    session_ = {};
    return session;
}

Decoded Decoder::next() {
    if (replayFrom_ < recent_.size())
        return copyOf(recent_[replayFrom_++]);
    Decoded next = pending_ ? std::move(pending_) : decode();
    remember(next);
    return next;
}

void Decoder::remember(const Decoded& decoded) {
    if (!spansToNextFrame_ || !decoded)
        return;
    recent_.push_back(copyOf(decoded));
    if (recent_.size() > kRecentFrames)
        recent_.pop_front();
    replayFrom_ = recent_.size();
}

bool Decoder::replayTo(long long time) {
    for (std::size_t k = 0; k < recent_.size(); ++k)
        if (recent_[k].time <= time && time < recent_[k].time + recent_[k].duration) {
            replayFrom_ = k;
            return true;
        }
    return false;
}

void Decoder::seek(long long time) {
    // FFmpeg's image sequence reader reports seeks it does not make: it
    // reads the picture, already while probing, through the file's own I/O
    // and never rewinds it. A still picture is read again from the start.
    if (stream_.still) {
        release();
        pending_ = skipTo(time, decode());
        return;
    }
    if (replayTo(time))
        return;
    replayFrom_ = recent_.size();
    if (canReadOnTo(time)) {
        discardBefore_ = time;
        Decoded next = pending_ ? std::move(pending_) : decode();
        const bool atEnd = !next;
        const long long first = next.time;
        pending_ = skipTo(time, std::move(next));
        discardBefore_ = INT64_MIN;
        // Frames skipped: the kept ones no longer lead up to the next.
        if (!atEnd && (!pending_ || pending_.time != first))
            recent_.clear();
        replayFrom_ = recent_.size();
        return;
    }
    recent_.clear();
    replayFrom_ = 0;
    pending_ = {};
    ahead_ = {};
    if (!session_.codec)
        open(true);
    else if (!session_.waitedOn && WaitedOnThread::IsCurrent())
        reopenCodec();
    // Seeks to the key frame at or before the lead-in's start, starting a
    // second earlier each time the demuxer lands after it, and reads from the
    // start when it cannot seek at all. Packets without a picture to the
    // stream's end, as where a transport stream holds a single key frame,
    // send it back twice as far as the time before.
    const long long start = time - leadIn_;
    long long back = AV_TIME_BASE;
    // Set once a seek to the start itself gave no picture.
    bool fromTheTop = false;
    for (long long from = start;; from -= back) {
        const int64_t target = av_rescale_q_rnd(from + stream_.origin, AV_TIME_BASE_Q, stream_.timeBase, AV_ROUND_DOWN);
        const bool sought =
            !fromTheTop && avformat_seek_file(session_.container.get(), stream_.index, INT64_MIN, target, target, 0) >= 0;
        if (sought) {
            // An audio decoder drops its priming (Opus' pre-skip) only when
            // new; from the stream's start it reads as a new one does.
            if (leadIn_ > 0 && from <= 0)
                session_.codec = openCodec();
            else
                avcodec_flush_buffers(session_.codec.get());
            ahead_ = {};
            demuxerEnded_ = false;
            ended_ = false;
            next_ = from;
        } else {
            release();
            open(false);
        }
        discardBefore_ = stream_.parameters->codec_type == AVMEDIA_TYPE_VIDEO ? start : INT64_MIN;
        const long long sentBefore = packetsSent_;
        Decoded decoded = decode();
        const bool noPicture = !decoded && packetsSent_ != sentBefore;
        // A seek to a stream's start lands after it where the demuxer seeks by
        // decoding times and the sound starts first, as in cameras' transport
        // streams: past the first key frame of its pictures.
        const long long latest = from > 0 ? start : spansToNextFrame_ ? std::max(start, stream_.start) : LLONG_MAX;
        const bool landedAfter = decoded && decoded.time > latest;
        if (sought && (noPicture || landedAfter)) {
            fromTheTop = from <= 0;
            if (fromTheTop)
                back = 0;
            else if (noPicture)
                back = std::min(back * 2, from);
            discardBefore_ = INT64_MIN;
            continue;
        }
        pending_ = skipTo(time, std::move(decoded));
        discardBefore_ = INT64_MIN;
        return;
    }
}

bool Decoder::canReadOnTo(long long time) {
    if (!spansToNextFrame_ || !session_.codec || time < position())
        return false;
    AVStream* stream = session_.container->streams[stream_.index];
    const int64_t target = av_rescale_q_rnd(time + stream_.origin, AV_TIME_BASE_Q, stream_.timeBase, AV_ROUND_DOWN);
    const int key = av_index_search_timestamp(stream, target, AVSEEK_FLAG_BACKWARD);
    const AVIndexEntry* entry = key >= 0 ? avformat_index_get_entry(stream, key) : nullptr;
    return entry && av_rescale_q(entry->timestamp, stream_.timeBase, AV_TIME_BASE_Q) - stream_.origin <= position();
}

Decoded Decoder::skipTo(long long time, Decoded decoded) {
    while (decoded && decoded.time + decoded.duration <= time)
        decoded = decode();
    if (decoded && !spansToNextFrame_)
        trimTo(time, decoded);
    return decoded;
}

void Decoder::trimTo(long long time, Decoded& decoded) const {
    AVFrame& frame = *decoded.frame;
    const int rate = frame.sample_rate;
    if (rate <= 0 || decoded.time >= time)
        return;
    // Counted in samples from the stream's time 0: the frame's own stamp is
    // exact where microseconds are not.
    const AVRational sample{1, rate};
    const int64_t pts = frame.best_effort_timestamp;
    const long long first = pts != AV_NOPTS_VALUE
                                ? av_rescale_q(pts, stream_.timeBase, sample)
                                : av_rescale(decoded.time + stream_.origin, rate, AV_TIME_BASE);
    const long long target = av_rescale_rnd(time + stream_.origin, rate, AV_TIME_BASE, AV_ROUND_DOWN);
    const int skip = static_cast<int>(std::min<long long>(target - first, frame.nb_samples - 1));
    if (skip <= 0)
        return;
    if (const int error = av_frame_make_writable(&frame); error < 0)
        ThrowError(error, "Can not decode stream " + std::to_string(stream_.index));
    av_samples_copy(frame.extended_data, frame.extended_data, 0, skip, frame.nb_samples - skip,
                    frame.ch_layout.nb_channels, static_cast<AVSampleFormat>(frame.format));
    frame.nb_samples -= skip;
    decoded.time = av_rescale(first + skip, AV_TIME_BASE, rate) - stream_.origin;
    decoded.duration = frameDuration(frame);
}

long long Decoder::position() const {
    if (replayFrom_ < recent_.size())
        return recent_[replayFrom_].time;
    if (pending_)
        return pending_.time;
    return next_;
}

void Decoder::release() {
    pending_ = {};
    ahead_ = {};
    recent_.clear();
    replayFrom_ = 0;
    if (session_) {
        session_ = {};
        DecoderSessions::Instance().Closed(this);
    }
    demuxerEnded_ = false;
    ended_ = false;
    next_ = 0;
}

}  // namespace Korvel::FF
