#include "engine/filters/Join.h"

#include "engine/core/Property.h"
#include "engine/filters/Retimed.h"

#include <basekit/Exception.h>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <stdexcept>

namespace Korvel::FF {

namespace {

// Cuts the data to what an input gives before its duration `end`; false
// when nothing is.
bool keepBefore(boost::intrusive_ptr<Proc::IDataVideo>& frame, long long end, SampleCounter&) {
    if (frame->GetTime() >= end)
        return false;
    const long long time = frame->GetTime();
    if (time + frame->GetDuration() > end)
        frame = Retimed(std::move(frame), time, end - time);
    return true;
}

bool keepBefore(boost::intrusive_ptr<Proc::IDataAudio>& block, long long end, SampleCounter& samples) {
    const long long kept = av_rescale(end, block->GetSampleRate(), AV_TIME_BASE) - samples.FirstOf(*block);
    if (kept <= 0)
        return false;
    block = FirstSamples(block, static_cast<int>(std::min<long long>(kept, block->GetSampleCount())));
    return true;
}

}  // namespace

template <class I>
void Join<I>::AddInput(const boost::intrusive_ptr<I>& input) {
    if (!input)
        BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("Join"));
    inputs_.push_back(input);
}

template <class I>
long long Join<I>::GetDuration() const {
    long long duration = 0;
    for (const auto& input : inputs_)
        duration += input->GetDuration();
    return duration;
}

template <class I>
long long Join<I>::GetPosition() {
    if (current_ >= inputs_.size())
        return GetDuration();
    const auto& input = inputs_[current_];
    return offset_ + std::clamp(input->GetPosition(), 0LL, input->GetDuration());
}

template <class I>
void Join<I>::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream>) {
    seekTo_ = time;
}

template <class I>
void Join<I>::DoSeek() {
    const long long time = std::max(0LL, seekTo_);
    long long offset = 0;
    seekResult_ = true;
    samples_.Reset();
    for (current_ = 0; current_ < inputs_.size(); ++current_) {
        const long long duration = inputs_[current_]->GetDuration();
        if (time < offset + duration) {
            offset_ = offset;
            inputs_[current_]->RequestSeek(time - offset, nullptr);
            inputs_[current_]->DoSeek();
            seekResult_ = inputs_[current_]->GetSeekResult();
            return;
        }
        offset += duration;
    }
    offset_ = offset;
}

template <class I>
Core::Property Join<I>::GetStatistic() const {
    Core::Property statistic("Statistic");
    statistic["Inputs"].SetInt64(static_cast<long long>(inputs_.size()));
    statistic["Current"].SetInt64(static_cast<long long>(current_));
    return statistic;
}

template <class I>
void Join<I>::ReleaseInternalData() {
    for (const auto& input : inputs_)
        input->ReleaseInternalData();
    current_ = 0;
    offset_ = 0;
    samples_.Reset();
}

template <class I>
void Join<I>::Enter(std::size_t index, long long offset) {
    current_ = index;
    offset_ = offset;
    samples_.Reset();
    if (current_ < inputs_.size()) {
        inputs_[current_]->RequestSeek(0, nullptr);
        inputs_[current_]->DoSeek();
    }
}

template <class I>
auto Join<I>::Read() -> boost::intrusive_ptr<Data> {
    if (this->IsTerminated())
        return nullptr;
    while (current_ < inputs_.size()) {
        const auto& input = inputs_[current_];
        const long long duration = input->GetDuration();
        boost::intrusive_ptr<Data> data = input->Read();
        if (data && keepBefore(data, duration, samples_)) {
            if (offset_ == 0)
                return data;
            const long long time = data->GetTime() + offset_;
            const long long duration = data->GetDuration();
            return Retimed(std::move(data), time, duration);
        }
        Enter(current_ + 1, offset_ + duration);
    }
    return nullptr;
}

template <class I>
auto Join<I>::GetFormatCodec() const -> boost::intrusive_ptr<Format> {
    return inputs_.empty() ? nullptr : inputs_.front()->GetFormatCodec();
}

template class Join<Proc::IStreamVideo>;
template class Join<Proc::IStreamAudio>;

}  // namespace Korvel::FF
