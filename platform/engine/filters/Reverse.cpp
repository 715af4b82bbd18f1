#include "engine/filters/Reverse.h"

#include "engine/IDataAudio.h"
#include "engine/IDataVideo.h"
#include "engine/filters/AudioBlocks.h"

extern "C" {
#include <libavutil/avutil.h>
}

#include <algorithm>
#include <utility>

namespace Korvel::FF {

namespace {

// The frame when it starts inside [start, end) or, for the source's first
// chunk, before it: a frame belongs whole to the chunk where it starts.
boost::intrusive_ptr<Proc::IDataVideo> inChunk(boost::intrusive_ptr<Proc::IDataVideo> frame, long long start,
                                               long long end) {
    const long long time = frame->GetTime();
    return time < end && (time >= start || start == 0) ? frame : nullptr;
}

// The samples that start inside [start, end): block grids differ from one
// seek to the next, so chunks meet at a sample, not at a block.
boost::intrusive_ptr<Proc::IDataAudio> inChunk(boost::intrusive_ptr<Proc::IDataAudio> block, long long start,
                                               long long end) {
    return CutSamples(std::move(block), start, end);
}

// What comes out for data handed out backwards: a frame as it is, a block
// with its samples last to first.
boost::intrusive_ptr<Proc::IDataVideo> mirrored(boost::intrusive_ptr<Proc::IDataVideo> frame) { return frame; }

boost::intrusive_ptr<Proc::IDataAudio> mirrored(const boost::intrusive_ptr<Proc::IDataAudio>& block) {
    return ReversedSamples(*block);
}

}  // namespace

template <class I>
Reverse<I>::Reverse(boost::intrusive_ptr<I> source, int cacheSize)
    : Proc::FilterStream<I>(std::move(source)), cacheSize_(static_cast<std::size_t>(std::max(1, cacheSize))) {
    restart(0);
}

template <class I>
void Reverse<I>::restart(long long time) {
    duration_ = std::max(0LL, this->source_->GetDuration());
    chunk_.clear();
    chunkEnd_ = duration_ - std::clamp(time, 0LL, duration_);
}

template <class I>
long long Reverse<I>::GetPosition() {
    if (chunk_.empty())
        return duration_ - chunkEnd_;
    const Data& last = *chunk_.back();
    return duration_ - std::min(duration_, last.GetTime() + last.GetDuration());
}

template <class I>
void Reverse<I>::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream>) {
    seekTo_ = time;
}

template <class I>
void Reverse<I>::DoSeek() {
    restart(seekTo_);
}

template <class I>
void Reverse<I>::ReleaseInternalData() {
    this->source_->ReleaseInternalData();
    restart(0);
}

template <class I>
void Reverse<I>::fillChunk() {
    while (chunk_.empty() && chunkEnd_ > 0 && !this->IsTerminated()) {
        const long long length = chunkLength_ > 0 ? chunkLength_ : AV_TIME_BASE;
        long long start = std::max(0LL, chunkEnd_ - length);
        this->source_->RequestSeek(start, nullptr);
        this->source_->DoSeek();
        while (boost::intrusive_ptr<Data> data = this->source_->Read()) {
            if (data->GetTime() >= chunkEnd_)
                break;
            data = inChunk(std::move(data), start, chunkEnd_);
            if (!data)
                continue;
            chunk_.push_back(std::move(data));
            if (chunk_.size() > cacheSize_) {
                chunk_.pop_front();
                start = chunk_.front()->GetTime();
            }
        }
        // A chunk spans the cache's worth of data of the size seen.
        if (!chunk_.empty()) {
            const long long span = chunk_.back()->GetTime() + chunk_.back()->GetDuration() - chunk_.front()->GetTime();
            chunkLength_ = std::max<long long>(1, span * static_cast<long long>(cacheSize_) /
                                                      static_cast<long long>(chunk_.size()));
        }
        chunkEnd_ = start;
    }
}

template <class I>
auto Reverse<I>::Read() -> boost::intrusive_ptr<Data> {
    if (this->IsTerminated())
        return nullptr;
    fillChunk();
    if (chunk_.empty())
        return nullptr;
    boost::intrusive_ptr<Data> data = std::move(chunk_.back());
    chunk_.pop_back();
    const long long end = std::min(duration_, data->GetTime() + data->GetDuration());
    const long long outEnd = duration_ - data->GetTime();
    data = mirrored(std::move(data));
    data->SetTime(duration_ - end);
    data->SetDuration(outEnd - (duration_ - end));
    return data;
}

template class Reverse<Proc::IStreamVideo>;
template class Reverse<Proc::IStreamAudio>;

}  // namespace Korvel::FF
