#include "engine/filters/DurationTrimmer.h"

#include "engine/IDataAudio.h"
#include "engine/IDataVideo.h"
#include "engine/filters/AudioBlocks.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <utility>

namespace Korvel::FF {

namespace {

// Cuts the data to what comes before `end`; false when nothing does.
bool keepBefore(Proc::IDataVideo& frame, long long end, SampleCounter&) {
    if (frame.GetTime() >= end)
        return false;
    if (frame.GetTime() + frame.GetDuration() > end)
        frame.SetDuration(end - frame.GetTime());
    return true;
}

bool keepBefore(Proc::IDataAudio& block, long long end, SampleCounter& samples) {
    const long long kept = av_rescale(end, block.GetSampleRate(), AV_TIME_BASE) - samples.FirstOf(block);
    if (kept <= 0)
        return false;
    if (kept < block.GetSampleCount())
        block.SetSampleCount(static_cast<int>(kept));
    return true;
}

}  // namespace

template <class I>
DurationTrimmer<I>::DurationTrimmer(boost::intrusive_ptr<I> source, long long duration)
    : Proc::FilterStream<I>(std::move(source)), duration_(duration) {}

template <class I>
long long DurationTrimmer<I>::GetDuration() const {
    const long long source = this->source_->GetDuration();
    return source > 0 ? std::min(source, duration_) : duration_;
}

template <class I>
long long DurationTrimmer<I>::GetPosition() {
    return std::min(this->source_->GetPosition(), duration_);
}

template <class I>
void DurationTrimmer<I>::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    seekTo_ = time;
    this->source_->RequestSeek(std::min(time, duration_), std::move(observer));
}

template <class I>
void DurationTrimmer<I>::DoSeek() {
    this->source_->DoSeek();
    ended_ = seekTo_ >= duration_;
    samples_.Reset();
}

template <class I>
void DurationTrimmer<I>::ReleaseInternalData() {
    ended_ = false;
    samples_.Reset();
    this->source_->ReleaseInternalData();
}

template <class I>
auto DurationTrimmer<I>::Read() -> boost::intrusive_ptr<Data> {
    if (ended_ || this->IsTerminated())
        return nullptr;
    boost::intrusive_ptr<Data> data = this->source_->Read();
    if (!data || !keepBefore(*data, duration_, samples_)) {
        ended_ = true;
        return nullptr;
    }
    return data;
}

template class DurationTrimmer<Proc::IStreamVideo>;
template class DurationTrimmer<Proc::IStreamAudio>;

}  // namespace Korvel::FF
