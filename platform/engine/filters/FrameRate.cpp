#include "engine/filters/FrameRate.h"

#include "engine/SettingsFilterFrameRate.h"
#include "engine/core/Property.h"
#include "engine/formats/FormatDescription.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <utility>

namespace Korvel::FF {

namespace {

boost::intrusive_ptr<const Conf::IFormatCodecVideo> withRate(const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& format,
                                                             long long num, long long den) {
    Core::Property tree(Conf::IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    Core::Property metadata("Metadata");
    if (format) {
        tree = format->GetProperties();
        metadata = format->GetMetadata();
    }
    tree[Conf::IFormatCodecVideo::TAG_FPS].SetRatio({num, den});
    return Conf::FormatCodecVideoDescription::Create(std::move(tree), std::move(metadata));
}

}  // namespace

FrameRate::FrameRate(boost::intrusive_ptr<Proc::IStreamVideo> source, const Proc::SettingsFilterFrameRate& settings)
    : FilterStream(std::move(source)) {
    SetSettings(settings);
    rewind_ = false;
}

void FrameRate::SetSettings(const Proc::SettingsFilterFrameRate& settings) {
    const bool rated = settings.frameRate > 0;
    num_ = rated ? settings.frameRate.numerator() : 0;
    den_ = rated ? settings.frameRate.denominator() : 1;
    keepsSourceEdges_ = settings.keepsSourceEdges;
    restart(0);
    rewind_ = true;
}

boost::intrusive_ptr<const Conf::IFormatCodecVideo> FrameRate::GetFormatCodec() const {
    return passing() ? source_->GetFormatCodec() : withRate(source_->GetFormatCodec(), num_, den_);
}

long long FrameRate::timeOf(long long n) const { return av_rescale(n, AV_TIME_BASE * den_, num_); }

long long FrameRate::GetPosition() {
    if (passing())
        return source_->GetPosition();
    if (ended_)
        return current_ ? current_->GetTime() + current_->GetDuration() : at_;
    return at_;
}

void FrameRate::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    if (passing()) {
        source_->RequestSeek(time, std::move(observer));
        return;
    }
    long long n = av_rescale_rnd(std::max(0LL, time), num_, AV_TIME_BASE * den_, AV_ROUND_DOWN);
    while (timeOf(n + 1) <= time)
        ++n;
    while (n > 0 && timeOf(n) > time)
        --n;
    seekFrame_ = n;
    source_->RequestSeek(timeOf(n), std::move(observer));
}

void FrameRate::DoSeek() {
    source_->DoSeek();
    restart(seekFrame_);
}

void FrameRate::ReleaseInternalData() {
    source_->ReleaseInternalData();
    restart(0);
}

void FrameRate::restart(long long frame) {
    frame_ = frame;
    at_ = passing() ? 0 : timeOf(frame);
    current_.reset();
    next_.reset();
    currentShown_ = false;
    sourceEnded_ = false;
    ended_ = false;
    rewind_ = false;
}

boost::intrusive_ptr<Proc::IDataVideo> FrameRate::Read() {
    if (ended_ || IsTerminated())
        return nullptr;
    if (rewind_) {
        source_->RequestSeek(0, nullptr);
        source_->DoSeek();
        rewind_ = false;
    }
    if (passing())
        return source_->Read();
    const long long time = at_;
    const long long nextTime = timeOf(frame_ + 1);
    if (!current_) {
        current_ = source_->Read();
        if (current_)
            next_ = source_->Read();
        sourceEnded_ = !next_;
    }
    while (next_ && next_->GetTime() <= time) {
        current_ = std::move(next_);
        currentShown_ = false;
        next_ = source_->Read();
        sourceEnded_ = !next_;
    }
    const long long sourceEnd = current_ ? current_->GetTime() + current_->GetDuration() : 0;
    if (!current_ || (sourceEnded_ && time >= sourceEnd)) {
        ended_ = true;
        return nullptr;
    }
    long long end = sourceEnded_ ? std::min(nextTime, sourceEnd) : nextTime;
    if (keepsSourceEdges_ && next_)
        end = std::min(end, next_->GetTime());
    // The frame stays for the next output frame too, or has gone out before:
    // hand out a copy and keep the original's times for later.
    const bool repeated = next_ ? next_->GetTime() > end : end < sourceEnd;
    if (end == nextTime)
        ++frame_;
    at_ = end;
    if (repeated || currentShown_) {
        currentShown_ = true;
        return current_->RetimedCopy(time, end - time);
    }
    current_->SetTime(time);
    current_->SetDuration(end - time);
    currentShown_ = true;
    return current_;
}

}  // namespace Korvel::FF
