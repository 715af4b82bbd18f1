#include "engine/filters/CutController.h"

#include "engine/IDataAudio.h"
#include "engine/IDataVideo.h"
#include "engine/filters/AudioBlocks.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Korvel::FF {

namespace {

// The part of a frame inside [start, end), or null when none is.
boost::intrusive_ptr<Proc::IDataVideo> cut(boost::intrusive_ptr<Proc::IDataVideo> frame, long long start,
                                           long long end) {
    const long long from = std::max(frame->GetTime(), start);
    const long long to = std::min(frame->GetTime() + frame->GetDuration(), end);
    if (to <= from)
        return nullptr;
    frame->SetTime(from);
    frame->SetDuration(to - from);
    return frame;
}

boost::intrusive_ptr<Proc::IDataAudio> cut(boost::intrusive_ptr<Proc::IDataAudio> block, long long start,
                                           long long end) {
    return CutSamples(std::move(block), start, end);
}

}  // namespace

template <class I>
CutStream<I>::CutStream(boost::intrusive_ptr<I> source, const Parts& parts)
    : Proc::FilterStream<I>(std::move(source)), parts_(parts) {
    restart(true);
}

template <class I>
void CutStream<I>::SetParts(const Parts& parts) {
    parts_ = parts;
    restart(false);
}

template <class I>
auto CutStream<I>::segments() const -> std::vector<Segment> {
    // A source of duration 0 is empty; only a negative one has no known end.
    const long long duration = this->source_->GetDuration();
    const long long sourceEnd = duration >= 0 ? duration : std::numeric_limits<long long>::max();
    std::vector<Segment> segments;
    long long out = 0;
    for (const auto& part : parts_) {
        const long long end = std::min(part.end, sourceEnd);
        if (part.start >= end)
            continue;
        segments.push_back({part.start, end, out});
        out += end - part.start;
    }
    return segments;
}

template <class I>
void CutStream<I>::restart(bool sourceFresh) {
    segments_ = segments();
    segment_ = 0;
    position_ = 0;
    ended_ = segments_.empty();
    needsSeek_ = !ended_ && (!sourceFresh || segments_.front().start != 0);
    sourceTime_ = ended_ ? 0 : segments_.front().start;
}

template <class I>
long long CutStream<I>::lengthOf(const std::vector<Segment>& segments) {
    return segments.empty() ? 0 : segments.back().out + segments.back().end - segments.back().start;
}

template <class I>
long long CutStream<I>::GetDuration() const {
    return lengthOf(segments());
}

template <class I>
std::size_t CutStream<I>::segmentAt(long long time) const {
    std::size_t i = 0;
    while (i < segments_.size() && time >= segments_[i].out + segments_[i].end - segments_[i].start)
        ++i;
    return i;
}

template <class I>
void CutStream<I>::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream> observer) {
    seekTime_ = std::max(0LL, time);
    segments_ = segments();
    seekSegment_ = segmentAt(seekTime_);
    if (seekSegment_ < segments_.size()) {
        const Segment& segment = segments_[seekSegment_];
        this->source_->RequestSeek(segment.start + seekTime_ - segment.out, std::move(observer));
    }
}

template <class I>
void CutStream<I>::DoSeek() {
    segment_ = seekSegment_;
    needsSeek_ = false;
    ended_ = segment_ >= segments_.size();
    position_ = ended_ ? lengthOf(segments_) : seekTime_;
    if (!ended_)
        this->source_->DoSeek();
}

template <class I>
void CutStream<I>::ReleaseInternalData() {
    this->source_->ReleaseInternalData();
    restart(true);
}

template <class I>
auto CutStream<I>::Read() -> boost::intrusive_ptr<Data> {
    while (!ended_ && !this->IsTerminated()) {
        if (segment_ >= segments_.size()) {
            ended_ = true;
            break;
        }
        const Segment segment = segments_[segment_];
        if (needsSeek_) {
            this->source_->RequestSeek(sourceTime_, nullptr);
            this->source_->DoSeek();
            needsSeek_ = false;
        }
        boost::intrusive_ptr<Data> data = this->source_->Read();
        if (!data) {
            ended_ = true;
            break;
        }
        if (data->GetTime() >= segment.end) {
            if (++segment_ < segments_.size()) {
                needsSeek_ = true;
                sourceTime_ = segments_[segment_].start;
            }
            continue;
        }
        data = cut(std::move(data), segment.start, segment.end);
        if (!data)
            continue;
        data->SetTime(data->GetTime() - segment.start + segment.out);
        position_ = data->GetTime() + data->GetDuration();
        return data;
    }
    return nullptr;
}

template <class I>
CutController<I>::CutController(const Proc::SettingsFilterCutController& settings)
    : parts_(settings.GetKeptParts()) {}

template <class I>
void CutController<I>::SetSettings(const Proc::SettingsFilterCutController& settings) {
    parts_ = settings.GetKeptParts();
    if (stream_)
        stream_->SetParts(parts_);
}

template <class I>
boost::intrusive_ptr<I> CutController<I>::Connect(const boost::intrusive_ptr<I>& input) {
    if (!input)
        return nullptr;
    stream_ = new CutStream<I>(input, parts_);
    return stream_;
}

template class CutStream<Proc::IStreamVideo>;
template class CutStream<Proc::IStreamAudio>;
template class CutController<Proc::IStreamVideo>;
template class CutController<Proc::IStreamAudio>;

}  // namespace Korvel::FF
