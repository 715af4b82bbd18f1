#include "engine/filters/DurationTrimmer.h"

#include "engine/IDataAudio.h"
#include "engine/IDataVideo.h"
#include "engine/filters/AudioBlocks.h"

#include <algorithm>
#include <utility>

namespace Korvel::FF {

namespace {

void cutAt(Proc::IDataVideo& frame, long long end) { frame.SetDuration(end - frame.GetTime()); }

// Keeps the samples that start before the end.
void cutAt(Proc::IDataAudio& block, long long end) { block.SetSampleCount(SamplesBefore(block, end)); }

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
}

template <class I>
void DurationTrimmer<I>::ReleaseInternalData() {
    ended_ = false;
    this->source_->ReleaseInternalData();
}

template <class I>
auto DurationTrimmer<I>::Read() -> boost::intrusive_ptr<Data> {
    if (ended_ || this->IsTerminated())
        return nullptr;
    boost::intrusive_ptr<Data> data = this->source_->Read();
    if (data && data->GetTime() >= duration_)
        data = nullptr;
    if (!data) {
        ended_ = true;
        return nullptr;
    }
    if (data->GetTime() + data->GetDuration() > duration_)
        cutAt(*data, duration_);
    return data;
}

template class DurationTrimmer<Proc::IStreamVideo>;
template class DurationTrimmer<Proc::IStreamAudio>;

}  // namespace Korvel::FF
