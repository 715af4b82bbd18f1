#include "engine/filters/DurationTrimmer.h"

#include "engine/IDataAudio.h"
#include "engine/IDataVideo.h"
#include "engine/filters/AudioConverter.h"
#include "engine/filters/Retimed.h"
#include "engine/frames/DataAudioFF.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <climits>
#include <utility>

namespace Korvel::FF {

namespace {

// Samples in one block of silence.
constexpr int silenceBlock = 1024;

}  // namespace

long long AudioTail::SourceTarget(long long time, long long duration) {
    return duration <= 0 || time < duration ? std::max(0LL, time) : -1;
}

void AudioTail::Describe(const Conf::SampleInfo& info) {
    if (info.format == info_.format && info.sampleRate == info_.sampleRate && info.layout == info_.layout)
        return;
    info_ = info;
    silence_.reset();
}

long long AudioTail::TimeOf(long long sample) const { return av_rescale(sample, AV_TIME_BASE, info_.sampleRate); }

void AudioTail::Restart(const Stream& source, long long time, bool) {
    samples_.Reset();
    if (info_.sampleRate <= 0)
        if (const auto format = source.GetFormatCodec())
            Describe(SampleInfoOf(*format));
    next_ = info_.sampleRate > 0
                ? av_rescale_rnd(std::max(0LL, time), info_.sampleRate, AV_TIME_BASE, AV_ROUND_DOWN)
                : 0;
}

bool AudioTail::Keep(boost::intrusive_ptr<Data>& block, long long end) {
    Conf::SampleInfo info;
    info.Init(block->GetSampleFormat(), block->GetSampleRate(), block->GetChannelLayout());
    Describe(info);
    const long long first = samples_.FirstOf(*block);
    const long long kept = av_rescale(end, block->GetSampleRate(), AV_TIME_BASE) - first;
    if (kept <= 0)
        return false;
    block = FirstSamples(block, static_cast<int>(std::min<long long>(kept, block->GetSampleCount())));
    next_ = first + block->GetSampleCount();
    return true;
}

boost::intrusive_ptr<AudioTail::Data> AudioTail::Fill(const Stream& source, long long end) {
    if (info_.sampleRate <= 0 || info_.Channels() <= 0) {
        const auto format = source.GetFormatCodec();
        if (!format)
            return nullptr;
        Describe(SampleInfoOf(*format));
        if (info_.sampleRate <= 0 || info_.Channels() <= 0)
            return nullptr;
    }
    const long long total = av_rescale(end, info_.sampleRate, AV_TIME_BASE);
    if (next_ >= total)
        return nullptr;
    if (!silence_)
        silence_ = Proc::DataAudioFF::CreateBySampleCount(info_, silenceBlock);
    const int count = static_cast<int>(std::min<long long>(silenceBlock, total - next_));
    boost::intrusive_ptr<Data> block = silence_->Copy(0);
    block->SetSampleCount(count);
    block->SetTime(TimeOf(next_));
    block->SetDuration(TimeOf(next_ + count) - block->GetTime());
    next_ += count;
    return block;
}

long long AudioTail::FillTime() const { return info_.sampleRate > 0 ? TimeOf(next_) : 0; }

long long VideoTail::SourceTarget(long long time, long long duration) {
    return duration <= 0 || time < duration ? std::max(0LL, time) : std::max(0LL, duration - 1);
}

void VideoTail::Restart(const Stream&, long long time, bool seeking) {
    last_.reset();
    lastEnd_ = seeking ? time : 0;
    held_ = false;
    seekTo_ = seeking ? time : LLONG_MIN;
}

bool VideoTail::Keep(boost::intrusive_ptr<Data>& frame, long long end) {
    const long long time = frame->GetTime();
    if (time >= end)
        return false;
    const long long frameEnd = time + frame->GetDuration();
    if (frameEnd > end)
        frame = Retimed(std::move(frame), time, end - time);
    last_ = frame;
    lastEnd_ = std::min(frameEnd, end);
    if (frameEnd <= seekTo_)
        frame.reset();
    return true;
}

boost::intrusive_ptr<VideoTail::Data> VideoTail::Fill(const Stream&, long long end) {
    if (held_ || !last_ || lastEnd_ >= end)
        return nullptr;
    held_ = true;
    heldEnd_ = end;
    return Retimed(last_, lastEnd_, end - lastEnd_);
}

template <class T>
DurationTrimmer<T>::DurationTrimmer(boost::intrusive_ptr<typename T::Stream> source, long long duration)
    : Proc::FilterStream<typename T::Stream>(std::move(source)), duration_(duration) {
    tail_.Restart(*this->source_, 0, false);
}

template <class T>
long long DurationTrimmer<T>::GetPosition() {
    if (ended_)
        return duration_;
    return std::min(sourceDone_ ? tail_.FillTime() : this->source_->GetPosition(), duration_);
}

template <class T>
void DurationTrimmer<T>::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    seekTo_ = time;
    const long long target = T::SourceTarget(time, this->source_->GetDuration());
    seekSource_ = target >= 0 && time < duration_;
    if (seekSource_)
        this->source_->RequestSeek(target, std::move(observer));
}

template <class T>
void DurationTrimmer<T>::DoSeek() {
    if (seekSource_)
        this->source_->DoSeek();
    tail_.Restart(*this->source_, seekTo_, true);
    sourceDone_ = !seekSource_;
    ended_ = seekTo_ >= duration_;
}

template <class T>
bool DurationTrimmer<T>::GetSeekResult() {
    return seekSource_ ? this->source_->GetSeekResult() : true;
}

template <class T>
void DurationTrimmer<T>::ReleaseInternalData() {
    this->source_->ReleaseInternalData();
    tail_.Restart(*this->source_, 0, false);
    sourceDone_ = false;
    ended_ = false;
}

template <class T>
auto DurationTrimmer<T>::Read() -> boost::intrusive_ptr<Data> {
    if (ended_ || this->IsTerminated())
        return nullptr;
    while (!sourceDone_) {
        boost::intrusive_ptr<Data> data = this->source_->Read();
        if (!data) {
            sourceDone_ = true;
            break;
        }
        if (!tail_.Keep(data, duration_)) {
            ended_ = true;
            return nullptr;
        }
        if (data)
            return data;
    }
    boost::intrusive_ptr<Data> data = tail_.Fill(*this->source_, duration_);
    ended_ = !data;
    return data;
}

template class DurationTrimmer<AudioTail>;
template class DurationTrimmer<VideoTail>;

}  // namespace Korvel::FF
