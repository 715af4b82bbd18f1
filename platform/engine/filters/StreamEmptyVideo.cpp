#include "engine/filters/StreamEmptyVideo.h"

#include "engine/core/Property.h"
#include "engine/ff/FFError.h"
#include "engine/formats/FormatDescription.h"
#include "engine/frames/DataVideoFF.h"

#include <basekit/Exception.h>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Korvel::Proc {

namespace {

boost::intrusive_ptr<const Conf::IFormatCodecVideo> describe(const Conf::FrameInfo& frame,
                                                              const boost::rational<long long>& rate) {
    Core::Property tree(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    tree[Conf::IFormatCodec::TAG_CODEC_ID].SetString("rawvideo");
    tree[Conf::IFormatCodec::TAG_BITRATE].SetInt64(0);
    tree[Conf::IFormatCodecVideo::TAG_WIDTH].SetInt64(frame.width);
    tree[Conf::IFormatCodecVideo::TAG_HEIGHT].SetInt64(frame.height);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTX].SetInt64(frame.aspectNum);
    tree[Conf::IFormatCodecVideo::TAG_ASPECTY].SetInt64(frame.aspectDen);
    tree[Conf::IFormatCodecVideo::TAG_FPS].SetRatio({rate.numerator(), rate.denominator()});
    tree[Conf::IFormatCodecVideo::TAG_IMAGE_FLAG].SetBool(false);
    return Conf::FormatCodecVideoDescription::Create(std::move(tree), Core::Property("Metadata"));
}

}  // namespace

boost::intrusive_ptr<IStreamVideo> StreamEmptyVideo::Create(const Conf::FrameInfo& frame,
                                                            const boost::rational<long long>& rate,
                                                            long long duration) {
    if (frame.width == 0 || frame.height == 0 || rate <= 0 || duration < 0)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("StreamEmptyVideo"));
    return new StreamEmptyVideo(frame, rate, duration);
}

StreamEmptyVideo::StreamEmptyVideo(const Conf::FrameInfo& frame, const boost::rational<long long>& rate,
                                   long long duration)
    : rate_(rate), duration_(duration), format_(describe(frame, rate)), black_(av_frame_alloc()) {
    if (!black_)
        FF::ThrowError(AVERROR(ENOMEM), "Can not make a black frame");
    black_->format = AV_PIX_FMT_BGRA;
    black_->width = static_cast<int>(frame.width);
    black_->height = static_cast<int>(frame.height);
    black_->sample_aspect_ratio = {static_cast<int>(frame.aspectNum), static_cast<int>(frame.aspectDen)};
    if (const int error = av_frame_get_buffer(black_.get(), 32); error < 0)
        FF::ThrowError(error, "Can not make a black frame");
    for (int y = 0; y < black_->height; ++y) {
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(black_->data[0] + y * black_->linesize[0]);
        // Blue, green, red 0 and alpha 255, in memory order.
        const std::uint8_t pixel[4] = {0, 0, 0, 255};
        std::uint32_t value;
        std::memcpy(&value, pixel, sizeof value);
        std::fill(row, row + black_->width, value);
    }
}

long long StreamEmptyVideo::timeOf(long long frame) const {
    return std::min<long long>(duration_, av_rescale(frame, AV_TIME_BASE * rate_.denominator(), rate_.numerator()));
}

long long StreamEmptyVideo::GetPosition() { return timeOf(frame_); }

void StreamEmptyVideo::RequestSeek(long long time, boost::intrusive_ptr<IStream>) {
    long long n = av_rescale_rnd(std::clamp(time, 0LL, duration_), rate_.numerator(),
                                 AV_TIME_BASE * rate_.denominator(), AV_ROUND_DOWN);
    while (timeOf(n + 1) <= time && timeOf(n + 1) < duration_)
        ++n;
    while (n > 0 && timeOf(n) > time)
        --n;
    seekFrame_ = n;
}

Core::Property StreamEmptyVideo::GetStatistic() const {
    Core::Property statistic("Statistic");
    statistic["Frames"].SetInt64(frame_);
    return statistic;
}

boost::intrusive_ptr<IDataVideo> StreamEmptyVideo::Read() {
    const long long time = timeOf(frame_);
    if (IsTerminated() || time >= duration_)
        return nullptr;
    FF::FramePtr frame(av_frame_clone(black_.get()));
    if (!frame)
        FF::ThrowError(AVERROR(ENOMEM), "Can not make a black frame");
    ++frame_;
    return DataVideoFF::Wrap(std::move(frame), time, timeOf(frame_) - time);
}

}  // namespace Korvel::Proc
