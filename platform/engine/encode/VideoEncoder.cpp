#include "engine/encode/VideoEncoder.h"

#include "engine/IStreamVideo.h"
#include "engine/ProcException.h"
#include "engine/effects/VideoFrames.h"
#include "engine/ff/Codes.h"
#include "engine/ff/EncoderChoices.h"
#include "engine/frames/AlphaBlend.h"
#include "engine/frames/FramePools.h"
#include "engine/frames/RgbToYuv.h"
#include "engine/frames/YuvColours.h"

#include <engine/core/WaitedOnThread.h>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <climits>
#include <cstring>
#include <utility>

namespace Korvel::FF {

namespace {

// Pictures converted ahead of the codec.
constexpr std::size_t kPicturesAhead = 3;

// A composed picture with clear or translucent pixels (a fade, a gap) as
// the player shows it, over black, for a codec without alpha; null when it
// needs no change.
FramePtr overBlack(const AVFrame& frame, AVPixelFormat codecFormat) {
    const AVPixFmtDescriptor* codec = av_pix_fmt_desc_get(codecFormat);
    if (frame.format != AV_PIX_FMT_BGRA || !codec || (codec->flags & AV_PIX_FMT_FLAG_ALPHA))
        return nullptr;
    const ConstBgraRows rows{frame.data[0], frame.linesize[0], frame.width, frame.height};
    if (IsOpaque(rows))
        return nullptr;
    FramePtr flat = NewPooledFrame(AV_PIX_FMT_BGRA, frame.width, frame.height, frame.sample_aspect_ratio);
    OverBlack(rows, {flat->data[0], flat->linesize[0], flat->width, flat->height});
    return flat;
}

// Whether two frames hold the same picture: format, size and every pixel.
bool samePicture(const AVFrame& a, const AVFrame& b) {
    if (a.format != b.format || a.width != b.width || a.height != b.height)
        return false;
    const auto format = static_cast<AVPixelFormat>(a.format);
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
    if (!layout)
        return false;
    // The buffers of a frame held meanwhile hold the same pixels.
    if (SameBuffers(a, b))
        return true;
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS && a.data[plane]; ++plane) {
        const bool chroma = (plane == 1 || plane == 2) && !(layout->flags & AV_PIX_FMT_FLAG_RGB);
        const int rows = chroma ? AV_CEIL_RSHIFT(a.height, layout->log2_chroma_h) : a.height;
        const int bytes = av_image_get_linesize(format, a.width, plane);
        if (!b.data[plane] || bytes < 0)
            return false;
        for (int y = 0; y < rows; ++y)
            if (std::memcmp(a.data[plane] + static_cast<std::ptrdiff_t>(y) * a.linesize[plane],
                            b.data[plane] + static_cast<std::ptrdiff_t>(y) * b.linesize[plane], bytes) != 0)
                return false;
    }
    return true;
}

}  // namespace

VideoEncoder::VideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> source, const Conf::IFormatCodecVideo& format)
    : Encoder(format, AVMEDIA_TYPE_VIDEO), source_(std::move(source)), scaler_(SWS_BICUBIC), lastPts_(LLONG_MIN) {}

VideoEncoder::~VideoEncoder() { stopReading(); }

void VideoEncoder::stopReading() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (reader_.joinable())
        reader_.join();
}

void VideoEncoder::configure(AVCodecContext& codec) {
    using Video = Conf::IFormatCodecVideo;
    const auto input = source_->GetFormatCodec();
    const Core::Property empty;
    const Core::Property& from = input ? input->GetProperties() : empty;

    const long long width = PositiveOr(settings_, Video::TAG_WIDTH, PositiveOr(from, Video::TAG_WIDTH, 0));
    const long long height = PositiveOr(settings_, Video::TAG_HEIGHT, PositiveOr(from, Video::TAG_HEIGHT, 0));

    AVPixelFormat format = PreferredPixelFormat(*encoder_);
    if (settings_.ChildExists(Video::TAG_PIXEL_FORMAT) && !settings_[Video::TAG_PIXEL_FORMAT].GetString().empty()) {
        format = AVPixelFormatOf(static_cast<PixFmt>(settings_[Video::TAG_PIXEL_FORMAT].GetInt64()));
        if (format == AV_PIX_FMT_NONE || !SupportsPixelFormat(*encoder_, format))
            fail(Proc::TE_CODEC_NOT_SUPPORTED, "The encoder " + name() + " can not take the pixel format " +
                                                   settings_[Video::TAG_PIXEL_FORMAT].GetString());
    }
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format);
    const long long across = 1LL << layout->log2_chroma_w;
    const long long down = 1LL << layout->log2_chroma_h;
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || width % across || height % down)
        fail(Proc::TE_FRAME_SIZE_NOT_SUPPORTED, "The frame size " + std::to_string(width) + "x" +
                                                    std::to_string(height) + " is not supported by the encoder " +
                                                    name() + " in " + layout->name);

    Core::Ratio rate{25, 1};
    for (const Core::Property* tree : {&from, &settings_})
        if (tree->ChildExists(Video::TAG_FPS) && !(*tree)[Video::TAG_FPS].GetString().empty()) {
            const Core::Ratio given = (*tree)[Video::TAG_FPS].GetRatio();
            if (given.num > 0 && given.den > 0 && given.num <= INT_MAX && given.den <= INT_MAX)
                rate = given;
        }
    AVRational aspect{1, 1};
    for (const Core::Property* tree : {&from, &settings_}) {
        const long long x = PositiveOr(*tree, Video::TAG_ASPECTX, 0);
        const long long y = PositiveOr(*tree, Video::TAG_ASPECTY, 0);
        if (x > 0 && y > 0 && x <= INT_MAX && y <= INT_MAX)
            aspect = AVRational{static_cast<int>(x), static_cast<int>(y)};
    }

    codec.width = static_cast<int>(width);
    codec.height = static_cast<int>(height);
    codec.pix_fmt = format;
    codec.framerate = AVRational{static_cast<int>(rate.num), static_cast<int>(rate.den)};
    codec.time_base = av_inv_q(codec.framerate);
    codec.sample_aspect_ratio = aspect;
    tags_ = OutputTags(format, codec.width, codec.height);
    codec.colorspace = tags_.matrix;
    codec.color_primaries = tags_.primaries;
    codec.color_trc = tags_.transfer;
    codec.color_range = tags_.range;
}

FramePtr VideoEncoder::convert(const Proc::IDataVideo& frame) {
    const AVFrame& in = FrameOf(frame);
    if (in.format == codec_->pix_fmt && in.width == codec_->width && in.height == codec_->height &&
        ColoursOf(in) == ColoursOf(in.format, in.width, in.height, tags_.matrix, tags_.range)) {
        FramePtr same(av_frame_clone(&in));
        if (!same)
            fail(Proc::TE_OUT_OF_MEMORY, "Can not pass a frame to the encoder " + name());
        Tag(*same, tags_);
        return same;
    }
    // A still picture held over frames (a photo, a title, the outro) is
    // converted once.
    if (!lastInput_ || !samePicture(in, *lastInput_)) {
        FramePtr out = NewPooledFrame(codec_->pix_fmt, codec_->width, codec_->height, codec_->sample_aspect_ratio);
        Tag(*out, tags_);
        try {
            const FramePtr flat = overBlack(in, codec_->pix_fmt);
            const AVFrame& picture = flat ? *flat : in;
            if ((picture.format == AV_PIX_FMT_BGRA || picture.format == AV_PIX_FMT_RGB24) &&
                out->format == AV_PIX_FMT_YUV420P && picture.width == out->width && picture.height == out->height)
                RgbToYuv420(picture, *out);
            else
                scaler_.Scale(picture, *out);
        } catch (const Proc::ProcException&) {
            fail(Proc::TE_CODEC_OPEN_FAILED, "Can not convert frames of " + std::to_string(in.width) + "x" +
                                                 std::to_string(in.height) + " for the encoder " + name());
        }
        lastInput_.reset(av_frame_clone(&in));
        lastOutput_ = std::move(out);
    }
    FramePtr converted(av_frame_clone(lastOutput_.get()));
    if (!converted || !lastInput_)
        fail(Proc::TE_OUT_OF_MEMORY, "Can not pass a frame to the encoder " + name());
    return converted;
}

void VideoEncoder::opened(AVCodecContext&) {
    reader_ = std::thread([this] {
        const WaitedOnThread waitedOn;
        readAhead();
    });
}

void VideoEncoder::readAhead() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || pictures_.size() < kPicturesAhead; });
            if (stopping_)
                return;
        }
        Picture picture;
        std::exception_ptr failure;
        try {
            picture = readPicture();
        } catch (...) {
            failure = std::current_exception();
        }
        const bool last = failure || !picture.frame;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (failure)
                failure_ = failure;
            else
                pictures_.push_back(std::move(picture));
            readEnded_ = last;
        }
        changed_.notify_all();
        if (last)
            return;
    }
}

VideoEncoder::Picture VideoEncoder::readPicture() {
    for (;;) {
        const boost::intrusive_ptr<Proc::IDataVideo> frame = source_->Read();
        if (!frame)
            return {nullptr, readTo_};
        readTo_ = frame->GetTime() + frame->GetDuration();
        long long pts = lastPts_ == LLONG_MIN ? 0 : lastPts_ + 1;
        if (frame->GetTime() != LLONG_MIN)
            pts = av_rescale_q_rnd(frame->GetTime(), AV_TIME_BASE_Q, codec_->time_base,
                                   static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        if (lastPts_ != LLONG_MIN && pts <= lastPts_)
            continue;
        FramePtr picture = convert(*frame);
        picture->pts = pts;
        // The decoder's frame types would force the encoder's.
        picture->pict_type = AV_PICTURE_TYPE_NONE;
        lastPts_ = pts;
        return {std::move(picture), readTo_};
    }
}

void VideoEncoder::feed() {
    Picture picture;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !pictures_.empty() || failure_ || readEnded_; });
        if (pictures_.empty() && failure_)
            std::rethrow_exception(failure_);
        if (pictures_.empty())
            return send(nullptr);
        picture = std::move(pictures_.front());
        pictures_.pop_front();
    }
    changed_.notify_all();
    position_ = picture.position;
    send(picture.frame.get());
}

}  // namespace Korvel::FF
