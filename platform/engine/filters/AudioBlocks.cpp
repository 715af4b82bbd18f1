#include "engine/filters/AudioBlocks.h"

#include "engine/IDataAudio.h"
#include "engine/audio/AudioAlgorithms.h"
#include "engine/ff/AudioFrame.h"
#include "engine/ff/Codes.h"
#include "engine/frames/DataAudioFF.h"

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Korvel::FF {

namespace {

Conf::SampleInfo infoOf(const Proc::IDataAudio& block) {
    Conf::SampleInfo info;
    info.Init(block.GetSampleFormat(), block.GetSampleRate(), block.GetChannelLayout());
    return info;
}

// The engine's own frame behind the block, or null.
const AVFrame* frameOf(const Proc::IDataAudio& block) {
    const auto* data = dynamic_cast<const Proc::DataAudioFF*>(&block);
    return data ? &data->GetAVFrame() : nullptr;
}

// Bytes of one sample in one plane of the block; an engine frame counts its
// own channels, whose layout the engine may not know.
int sampleBytes(const Proc::IDataAudio& block) {
    const Conf::SampleInfo info = infoOf(block);
    const int bytes = av_get_bytes_per_sample(AVSampleFormatOf(static_cast<Conf::SampleFormats>(info.format)));
    const AVFrame* frame = frameOf(block);
    const int channels = frame ? frame->ch_layout.nb_channels : info.Channels();
    return info.IsPlanar() ? bytes : bytes * std::max(1, channels);
}

// A new silent block of `count` samples with the planes of `block`.
boost::intrusive_ptr<Proc::IDataAudio> blankLike(const Proc::IDataAudio& block, int count) {
    const AVFrame* frame = frameOf(block);
    if (!frame)
        return Proc::DataAudioFF::CreateBySampleCount(infoOf(block), count);
    const auto format = static_cast<AVSampleFormat>(frame->format);
    FramePtr blank = AllocateSamples(format, frame->sample_rate, frame->ch_layout, count);
    av_samples_set_silence(blank->extended_data, 0, count, blank->ch_layout.nb_channels, format);
    return Proc::DataAudioFF::Wrap(std::move(blank), 0);
}

}  // namespace

long long SampleCounter::FirstOf(const Proc::IDataAudio& block) {
    const int rate = block.GetSampleRate();
    const long long timed = av_rescale(block.GetTime(), rate, AV_TIME_BASE);
    const long long millisecond = rate / 1000 + 1;
    const bool follows = counting_ && rate == rate_ && std::llabs(timed - next_) <= millisecond;
    const long long first = follows ? next_ : timed;
    next_ = first + block.GetSampleCount();
    rate_ = rate;
    counting_ = true;
    return first;
}

int SamplesBefore(const Proc::IDataAudio& block, long long time) {
    const int count = block.GetSampleCount();
    if (time < block.GetTime())
        return 0;
    if (time > block.GetTime() + block.GetDuration())
        return count;
    // Sample numbers from the stream's start: the block's time is its first
    // sample's rounded, so the nearest sample number is exact, and blocks of
    // different decodes agree on every sample.
    const long long rate = block.GetSampleRate();
    const long long first = av_rescale(block.GetTime(), rate, AV_TIME_BASE);
    // The first sample at or after `time` less half a microsecond.
    const long long halfSamples = (2 * time - 1) * rate;
    const long long boundary = halfSamples > 0 ? (halfSamples + 2 * AV_TIME_BASE - 1) / (2 * AV_TIME_BASE) : 0;
    return static_cast<int>(std::clamp<long long>(boundary - first, 0, count));
}

boost::intrusive_ptr<Proc::IDataAudio> CutSamples(boost::intrusive_ptr<Proc::IDataAudio> block, long long start,
                                                  long long end) {
    const int from = SamplesBefore(*block, start);
    const int count = SamplesBefore(*block, end) - from;
    if (count <= 0)
        return nullptr;
    if (from == 0) {
        block->SetSampleCount(count);
        return block;
    }
    block = SliceSamples(*block, from, count);
    block->SetTime(std::max(block->GetTime(), start));
    return block;
}

boost::intrusive_ptr<Proc::IDataAudio> SliceSamples(const Proc::IDataAudio& block, int from, int count) {
    boost::intrusive_ptr<Proc::IDataAudio> slice = blankLike(block, count);
    const std::size_t unit = static_cast<std::size_t>(sampleBytes(block));
    for (int p = 0; p < block.GetPlaneCount(); ++p)
        std::memcpy(slice->GetData(p), block.GetData(p) + from * unit, count * unit);
    slice->SetTime(block.GetTime() + av_rescale(from, AV_TIME_BASE, block.GetSampleRate()));
    return slice;
}

boost::intrusive_ptr<Proc::IDataAudio> ReversedSamples(const Proc::IDataAudio& block) {
    const int count = block.GetSampleCount();
    boost::intrusive_ptr<Proc::IDataAudio> reversed = blankLike(block, count);
    const std::size_t unit = static_cast<std::size_t>(sampleBytes(block));
    for (int p = 0; p < block.GetPlaneCount(); ++p) {
        const std::uint8_t* in = block.GetData(p);
        std::uint8_t* out = reversed->GetData(p) + (count - 1) * unit;
        for (int i = 0; i < count; ++i, in += unit, out -= unit)
            std::memcpy(out, in, unit);
    }
    reversed->SetTime(block.GetTime());
    return reversed;
}

boost::intrusive_ptr<Proc::IDataAudio> WritableSamples(const boost::intrusive_ptr<Proc::IDataAudio>& block) {
    if (const auto* data = dynamic_cast<const Proc::DataAudioFF*>(block.get())) {
        const AVFrame& frame = data->GetAVFrame();
        bool writable = frame.buf[0] != nullptr && frame.nb_extended_buf == 0;
        for (int i = 0; writable && i < AV_NUM_DATA_POINTERS && frame.buf[i]; ++i)
            writable = av_buffer_is_writable(frame.buf[i]) != 0;
        if (writable)
            return block;
    }
    return block->Copy(1);
}

Proc::AudioRef PlaneRef(const Proc::IDataAudio& block, int plane) {
    Proc::AudioRef ref;
    ref.sampleInfo = infoOf(block);
    const int values = ref.sampleInfo.IsPlanar() ? 1 : std::max(1, ref.sampleInfo.Channels());
    // One packed plane of the same sample type.
    if (ref.sampleInfo.format >= Conf::SF_U8P && ref.sampleInfo.format <= Conf::SF_DBLP)
        ref.sampleInfo.format -= Conf::SF_U8P - Conf::SF_U8;
    ref.sampleCount = block.GetSampleCount() * values;
    ref.data = block.GetData(plane);
    ref.size = static_cast<std::uint64_t>(sampleBytes(block)) * block.GetSampleCount();
    return ref;
}

Proc::AudioLevelInfo LevelOf(const Proc::IDataAudio& block) {
    Proc::AudioLevelInfo level;
    double squares = 0;
    double values = 0;
    for (int p = 0; p < block.GetPlaneCount(); ++p) {
        const Proc::AudioRef plane = PlaneRef(block, p);
        const Proc::AudioLevelInfo planeLevel = Proc::EstimateLevel(plane);
        level.peak = std::max(level.peak, planeLevel.peak);
        squares += planeLevel.rms * planeLevel.rms * plane.sampleCount;
        values += plane.sampleCount;
    }
    level.rms = values > 0 ? std::sqrt(squares / values) : 0;
    return level;
}

}  // namespace Korvel::FF
