#include "engine/compose/SmartMapAudio.h"

#include "engine/compose/AudioOutput.h"
#include "engine/core/Property.h"
#include "engine/filters/AudioConverter.h"
#include "engine/formats/FormatDescription.h"
#include "engine/frames/DataAudioFF.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cstring>

namespace Korvel::FF {

namespace {

// Microseconds to samples at a rate, rounded to the nearest.
struct Samples {
    int rate;
    long long operator()(long long time) const { return av_rescale(time, rate, AV_TIME_BASE); }
};

long long timeOf(long long sample, int rate) { return av_rescale(sample, AV_TIME_BASE, rate); }

bool sameInfo(const Conf::SampleInfo& a, const Conf::SampleInfo& b) {
    return a.format == b.format && a.sampleRate == b.sampleRate && a.layout == b.layout;
}

bool describes(const Conf::SampleInfo& info, const Proc::IDataAudio& block) {
    return block.GetSampleFormat() == info.format && block.GetSampleRate() == info.sampleRate &&
           block.GetChannelLayout() == info.layout;
}

// Copies the samples of `in` into `out` from its sample `at` on.
void place(Proc::IDataAudio& out, int at, const Proc::IDataAudio& in, const Conf::SampleInfo& info) {
    const int bytes = av_get_bytes_per_sample(static_cast<AVSampleFormat>(info.format)) *
                      (info.IsPlanar() ? 1 : std::max(1, info.Channels()));
    for (int p = 0; p < out.GetPlaneCount(); ++p)
        std::memcpy(out.GetData(p) + static_cast<std::ptrdiff_t>(at) * bytes, in.GetData(p),
                    static_cast<std::size_t>(in.GetSampleCount()) * bytes);
}

// Queues samples of the layer until `count` are queued or its stream ends;
// whether any are queued.
template <class Layer>
bool fill(Layer& layer, int count) {
    AudioCursor& cursor = layer.cursor;
    while (cursor.converter->Queued() < count && !cursor.ended) {
        boost::intrusive_ptr<Proc::IDataAudio> block = layer.stream->Read();
        if (block) {
            cursor.converter->Push(block);
        } else {
            cursor.converter->Drain();
            cursor.ended = true;
        }
    }
    return cursor.converter->Queued() > 0;
}

}  // namespace

AudioCursor::AudioCursor() = default;
AudioCursor::~AudioCursor() = default;
AudioCursor::AudioCursor(AudioCursor&&) noexcept = default;
AudioCursor& AudioCursor::operator=(AudioCursor&&) noexcept = default;

void SmartMapAudio::SetSampleInfo(const Conf::SampleInfo& info) {
    Guard guard(mutex_);
    if (format_ && sameInfo(info, info_))
        return;
    info_ = info;
    format_ = DescribeSamples(info);
    edited();
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> SmartMapAudio::GetFormatCodec() const {
    Guard guard(mutex_);
    if (format_)
        return format_;
    const Layer* layer = bottom();
    return layer ? layer->stream->GetFormatCodec() : nullptr;
}

Conf::SampleInfo SmartMapAudio::target() const {
    if (format_)
        return info_;
    const Layer* layer = bottom();
    const auto format = layer ? layer->stream->GetFormatCodec() : nullptr;
    return format ? SampleInfoOf(*format) : Conf::SampleInfo();
}

boost::intrusive_ptr<Proc::IDataAudio> SmartMapAudio::silence(const Conf::SampleInfo& info, int count) {
    if (!silence_ || !describes(info, *silence_))
        silence_ = Proc::DataAudioFF::CreateBySampleCount(info, BLOCK);
    boost::intrusive_ptr<Proc::IDataAudio> block = silence_->Copy(0);
    block->SetSampleCount(count);
    return block;
}

boost::intrusive_ptr<Proc::IDataAudio> SmartMapAudio::samplesOf(Layer& layer, long long first, int count,
                                                                const Conf::SampleInfo& info) {
    const Samples units{info.sampleRate};
    // The first sample's time can lie just before a layer that starts
    // between two samples.
    if (!layer.entered)
        enter(layer, std::max(timeOf(first, info.sampleRate), layer.position));
    AudioCursor& cursor = layer.cursor;
    if (!cursor.converter)
        cursor.converter = std::make_unique<AudioConverter>(info);
    cursor.converter->SetTarget(info);
    // The layer's number of the first sample wanted.
    const long long wanted = first - units(layer.position);
    if (!cursor.started) {
        cursor.started = true;
        cursor.next = wanted;
        if (boost::intrusive_ptr<Proc::IDataAudio> block = layer.stream->Read()) {
            cursor.converter->Reset(block->GetTime());
            cursor.next = units(block->GetTime());
            cursor.converter->Push(block);
        } else {
            cursor.ended = true;
        }
    }
    while (cursor.next < wanted && fill(layer, 1)) {
        const int drop = static_cast<int>(std::min<long long>(cursor.converter->Queued(), wanted - cursor.next));
        cursor.converter->Take(drop);
        cursor.next += drop;
    }
    // Where the layer's samples start after the first wanted, silence leads.
    const int lead = static_cast<int>(std::clamp<long long>(cursor.next - wanted, 0, count));
    boost::intrusive_ptr<Proc::IDataAudio> samples;
    if (lead < count && fill(layer, count - lead))
        samples = cursor.converter->Take(count - lead);
    const int got = samples ? samples->GetSampleCount() : 0;
    cursor.next += got;
    if (lead == 0 && got == count)
        return samples;
    boost::intrusive_ptr<Proc::IDataAudio> padded = Proc::DataAudioFF::CreateBySampleCount(info, count);
    if (samples)
        place(*padded, lead, *samples, info);
    return padded;
}

boost::intrusive_ptr<Proc::IDataAudio> SmartMapAudio::readAt(long long time) {
    const Conf::SampleInfo info = target();
    if (info.sampleRate <= 0)
        return nullptr;
    const Samples units{info.sampleRate};
    const long long first = units(time);
    gatherActive(first, units, active_);
    const long long next = std::min(nextEdge(first, units), first + BLOCK);
    if (next <= first)
        return nullptr;
    const int count = static_cast<int>(next - first);
    for (Layer* layer : active_)
        blocks_.push_back(samplesOf(*layer, first, count, info));
    const long long start = timeOf(first, info.sampleRate);
    const long long end = timeOf(next, info.sampleRate);
    boost::intrusive_ptr<Proc::IDataAudio> out;
    const Effect* effect = effectAt(first, units);
    if (effect && effect->layers && !blocks_.empty()) {
        const long long from = effect->TimeAt(start);
        out = effect->layers->ProcessLayers(blocks_, from, effect->TimeAt(end) - from);
    } else {
        out = blocks_.empty() ? silence(info, count) : blocks_.back();
        if (effect) {
            const long long from = effect->TimeAt(start);
            out = RetimedBlock(std::move(out), from, effect->TimeAt(end) - from);
            effect->effect->Process(out);
        }
    }
    blocks_.clear();
    return RetimedBlock(std::move(out), start, end - start);
}

}  // namespace Korvel::FF
