#include "engine/filters/AudioConverter.h"

#include "engine/IFormatCodecAudio.h"
#include "engine/core/Property.h"
#include "engine/ff/Codes.h"
#include "engine/formats/FormatDescription.h"
#include "engine/ProcException.h"
#include "engine/ff/FFError.h"
#include "engine/frames/DataAudioFF.h"

#include <basekit/Exception.h>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/avutil.h>
#include <libavutil/buffer.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Korvel::FF {

Conf::SampleInfo SampleInfoOf(const Conf::IFormatCodecAudio& format) {
    Conf::SampleInfo info;
    const Core::Property& properties = format.GetProperties();
    const int rate = properties.ChildExists(Conf::IFormatCodecAudio::TAG_SAMPLE_RATE)
                         ? static_cast<int>(properties[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64())
                         : 0;
    info.Init(format.GetSampleFormat(), rate, format.GetChannelLayout());
    return info;
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> DescribeSamples(const Conf::SampleInfo& info) {
    Core::Property tree(Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[Conf::IFormatCodec::TAG_BITRATE].SetInt64(0);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(info.sampleRate);
    tree[Conf::IFormatCodecAudio::TAG_LAYOUT].SetInt64(info.layout);
    tree[Conf::IFormatCodecAudio::TAG_FRAME_SIZE].SetInt64(0);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(info.format);
    return Conf::FormatCodecAudioDescription::Create(std::move(tree), Core::Property("Metadata"));
}

bool IsInDescription(const Proc::IDataAudio& block, const Conf::SampleInfo& info) {
    return block.GetSampleFormat() == info.format && block.GetSampleRate() == info.sampleRate &&
           block.GetChannelLayout() == info.layout && info.layout != Conf::CL_UNKNOWN;
}

namespace {

struct SwrFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct FifoFreer {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};
struct PoolFreer {
    void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
};

// An FFmpeg channel layout that frees itself.
struct SampleLayout {
    AVChannelLayout layout{};

    SampleLayout() = default;
    SampleLayout(const SampleLayout&) = delete;
    SampleLayout& operator=(const SampleLayout&) = delete;
    ~SampleLayout() { av_channel_layout_uninit(&layout); }

    void Set(const AVChannelLayout& other) {
        av_channel_layout_uninit(&layout);
        av_channel_layout_copy(&layout, &other);
    }
    bool Has(AVChannel channel) const { return av_channel_layout_index_from_channel(&layout, channel) >= 0; }
};

// The layout of a block: the frame's own for an engine block, else its code's.
void layoutOf(const Proc::IDataAudio& block, SampleLayout& out) {
    if (const auto* data = dynamic_cast<const Proc::DataAudioFF*>(&block)) {
        out.Set(data->GetAVFrame().ch_layout);
        return;
    }
    av_channel_layout_uninit(&out.layout);
    if (const auto* row = Conf::LayoutRecord::Find(static_cast<Conf::ChannelLayout>(block.GetChannelLayout())))
        av_channel_layout_from_mask(&out.layout, row->mask);
    else
        av_channel_layout_default(&out.layout, std::max(1, block.GetPlaneCount()));
}

constexpr int maxPlanes = 64;

[[noreturn]] void invalidTarget() {
    BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("AudioConverter"));
}

}  // namespace

struct AudioConverter::Impl {
    Conf::SampleInfo target;
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    SampleLayout layout;
    int channels = 0;
    int planes = 0;
    // Bytes of one sample in one plane.
    int unit = 0;

    // The input description the resampler was made for.
    AVSampleFormat inFormat = AV_SAMPLE_FMT_NONE;
    int inRate = 0;
    SampleLayout inLayout;
    bool haveInput = false;
    // The input is in the target description: no resampler.
    bool direct = false;
    std::unique_ptr<SwrContext, SwrFreer> swr;
    // Input samples given to the resampler and output samples taken from it
    // since it was made, drained or reset.
    long long runIn = 0;
    long long runOut = 0;

    // The queue: a block waiting whole (`head`, ahead of the FIFO), then the FIFO.
    boost::intrusive_ptr<Proc::IDataAudio> head;
    std::unique_ptr<AVAudioFifo, FifoFreer> fifo;

    // The resampler's output before it goes into the FIFO.
    std::array<std::uint8_t*, maxPlanes> scratch{};
    int scratchSamples = 0;
    std::array<const std::uint8_t*, maxPlanes> in{};

    // Buffers of output blocks, each one plane of `poolSamples` samples.
    std::unique_ptr<AVBufferPool, PoolFreer> pool;
    int poolSamples = 0;

    long long start = 0;
    long long emitted = 0;

    ~Impl() { av_freep(&scratch[0]); }

    void SetTarget(const Conf::SampleInfo& info) {
        const auto* row = Conf::LayoutRecord::Find(static_cast<Conf::ChannelLayout>(info.layout));
        const AVSampleFormat avFormat = AVSampleFormatOf(static_cast<Conf::SampleFormats>(info.format));
        if (!row || info.sampleRate <= 0 || avFormat == AV_SAMPLE_FMT_NONE || row->channels > maxPlanes)
            invalidTarget();
        target = info;
        format = avFormat;
        av_channel_layout_uninit(&layout.layout);
        av_channel_layout_from_mask(&layout.layout, row->mask);
        channels = row->channels;
        planes = av_sample_fmt_is_planar(format) ? channels : 1;
        unit = av_get_bytes_per_sample(format) * (planes == 1 ? channels : 1);
        fifo.reset(av_audio_fifo_alloc(format, channels, 4096));
        if (!fifo)
            ThrowError(AVERROR(ENOMEM), "Can not make an audio queue");
        av_freep(&scratch[0]);
        scratchSamples = 0;
        pool.reset();
        poolSamples = 0;
        swr.reset();
        haveInput = false;
        head.reset();
        emitted = 0;
    }

    long long TimeOf(long long samples) const { return start + av_rescale(samples, AV_TIME_BASE, target.sampleRate); }

    int Queued() const { return (head ? head->GetSampleCount() : 0) + av_audio_fifo_size(fifo.get()); }

    void Write(void* const* data, int count) {
        if (count > 0 && av_audio_fifo_write(fifo.get(), const_cast<void**>(data), count) < count)
            ThrowError(AVERROR(ENOMEM), "Can not queue audio samples");
    }

    void Write(const Proc::IDataAudio& block) {
        std::array<void*, maxPlanes> data{};
        for (int p = 0; p < planes; ++p)
            data[p] = block.GetData(p);
        Write(data.data(), block.GetSampleCount());
    }

    void SpillHead() {
        if (head)
            Write(*head);
        head.reset();
    }

    void EnsureScratch(int count) {
        if (count <= scratchSamples)
            return;
        av_freep(&scratch[0]);
        scratchSamples = 0;
        const int samples = std::max(count, 4096);
        if (const int error = av_samples_alloc(scratch.data(), nullptr, channels, samples, format, 0); error < 0)
            ThrowError(error, "Can not make an audio buffer");
        scratchSamples = samples;
    }

    // Builds the resampler for the input description of `block` when it differs
    // from the last one, after draining the last one.
    void Prepare(const Proc::IDataAudio& block) {
        const AVSampleFormat blockFormat = AVSampleFormatOf(static_cast<Conf::SampleFormats>(block.GetSampleFormat()));
        SampleLayout blockLayout;
        layoutOf(block, blockLayout);
        if (haveInput && blockFormat == inFormat && block.GetSampleRate() == inRate &&
            av_channel_layout_compare(&blockLayout.layout, &inLayout.layout) == 0)
            return;
        if (blockFormat == AV_SAMPLE_FMT_NONE || block.GetSampleRate() <= 0 || blockLayout.layout.nb_channels <= 0 ||
            blockLayout.layout.nb_channels > maxPlanes)
            KORVEL_THROW_PROC(Proc::FilterException(), Proc::TE_UNKNOWN, "Can not convert audio of this format");
        Drain();
        swr.reset();
        inFormat = blockFormat;
        inRate = block.GetSampleRate();
        inLayout.Set(blockLayout.layout);
        haveInput = true;
        direct = inFormat == format && inRate == target.sampleRate &&
                 av_channel_layout_compare(&inLayout.layout, &layout.layout) == 0;
        if (!direct)
            MakeResampler();
    }

    void MakeResampler() {
        SwrContext* context = nullptr;
        if (const int error = swr_alloc_set_opts2(&context, &layout.layout, format, target.sampleRate,
                                                  &inLayout.layout, inFormat, inRate, 0, nullptr);
            error < 0)
            ThrowError(error, "Can not make an audio resampler");
        swr.reset(context);
        // The standard matrix may not lift a channel above full scale, for
        // every output format alike.
        av_opt_set_double(context, "rematrix_maxval", 1.0, 0);
        if (inLayout.layout.nb_channels == 1 && !layout.Has(AV_CHAN_FRONT_CENTER) &&
            layout.Has(AV_CHAN_FRONT_LEFT) && layout.Has(AV_CHAN_FRONT_RIGHT)) {
            std::vector<double> matrix(static_cast<std::size_t>(channels), 0.0);
            matrix[av_channel_layout_index_from_channel(&layout.layout, AV_CHAN_FRONT_LEFT)] = 1.0;
            matrix[av_channel_layout_index_from_channel(&layout.layout, AV_CHAN_FRONT_RIGHT)] = 1.0;
            if (const int error = swr_set_matrix(context, matrix.data(), 1); error < 0)
                ThrowError(error, "Can not make an audio resampler");
        }
        if (const int error = swr_init(context); error < 0)
            ThrowError(error, "Can not make an audio resampler");
        runIn = runOut = 0;
    }

    void Push(const boost::intrusive_ptr<Proc::IDataAudio>& block) {
        Prepare(*block);
        const int count = block->GetSampleCount();
        if (count <= 0)
            return;
        if (direct) {
            if (!head && av_audio_fifo_size(fifo.get()) == 0) {
                head = block;
                return;
            }
            SpillHead();
            Write(*block);
            return;
        }
        const int inPlanes = block->GetPlaneCount();
        for (int p = 0; p < inPlanes && p < maxPlanes; ++p)
            in[p] = block->GetData(p);
        EnsureScratch(swr_get_out_samples(swr.get(), count));
        const int made = swr_convert(swr.get(), scratch.data(), scratchSamples, in.data(), count);
        if (made < 0)
            ThrowError(made, "Can not convert audio samples");
        SpillHead();
        Write(reinterpret_cast<void* const*>(scratch.data()), made);
        runIn += count;
        runOut += made;
    }

    // Empties the resampler into the queue and brings the run's output to
    // exactly its rounded share of the input.
    void Drain() {
        if (!swr)
            return;
        const long long due = av_rescale_rnd(runIn, target.sampleRate, inRate, AV_ROUND_NEAR_INF);
        SpillHead();
        for (;;) {
            EnsureScratch(std::max(1, swr_get_out_samples(swr.get(), 0)));
            const int made = swr_convert(swr.get(), scratch.data(), scratchSamples, nullptr, 0);
            if (made < 0)
                ThrowError(made, "Can not convert audio samples");
            if (made == 0)
                break;
            const int kept = static_cast<int>(std::clamp<long long>(due - runOut, 0, made));
            Write(reinterpret_cast<void* const*>(scratch.data()), kept);
            runOut += kept;
        }
        while (runOut < due) {
            const int count = static_cast<int>(std::min<long long>(due - runOut, scratchSamples));
            av_samples_set_silence(scratch.data(), 0, count, channels, format);
            Write(reinterpret_cast<void* const*>(scratch.data()), count);
            runOut += count;
        }
        Restart();
    }

    // The resampler as new, keeping its settings.
    void Restart() {
        if (swr) {
            if (const int error = swr_init(swr.get()); error < 0)
                ThrowError(error, "Can not make an audio resampler");
        }
        runIn = runOut = 0;
    }

    void Reset(long long time) {
        Restart();
        head.reset();
        av_audio_fifo_reset(fifo.get());
        start = time;
        emitted = 0;
    }

    FramePtr PoolFrame(int count) {
        FramePtr frame(av_frame_alloc());
        if (!frame)
            ThrowError(AVERROR(ENOMEM), "Can not make an audio frame");
        frame->format = format;
        frame->sample_rate = target.sampleRate;
        frame->nb_samples = count;
        if (const int error = av_channel_layout_copy(&frame->ch_layout, &layout.layout); error < 0)
            ThrowError(error, "Can not make an audio frame");
        if (planes > AV_NUM_DATA_POINTERS) {
            if (const int error = av_frame_get_buffer(frame.get(), 0); error < 0)
                ThrowError(error, "Can not make an audio frame");
            return frame;
        }
        if (count > poolSamples) {
            poolSamples = std::max(count, 2 * poolSamples);
            pool.reset(av_buffer_pool_init(static_cast<std::size_t>(poolSamples) * unit, av_buffer_alloc));
            if (!pool)
                ThrowError(AVERROR(ENOMEM), "Can not make an audio frame");
        }
        for (int p = 0; p < planes; ++p) {
            frame->buf[p] = av_buffer_pool_get(pool.get());
            if (!frame->buf[p])
                ThrowError(AVERROR(ENOMEM), "Can not make an audio frame");
            frame->data[p] = frame->buf[p]->data;
        }
        frame->extended_data = frame->data;
        frame->linesize[0] = count * unit;
        return frame;
    }

    boost::intrusive_ptr<Proc::IDataAudio> Take(int count) {
        const int n = std::min(count, Queued());
        if (n <= 0)
            return nullptr;
        const long long time = TimeOf(emitted);
        const long long duration = TimeOf(emitted + n) - time;
        emitted += n;
        if (head && head->GetSampleCount() == n && av_audio_fifo_size(fifo.get()) == 0) {
            boost::intrusive_ptr<Proc::IDataAudio> block = std::move(head);
            if (block->GetTime() == time && block->GetDuration() == duration)
                return block;
            block = block->Copy(0);
            block->SetTime(time);
            block->SetDuration(duration);
            return block;
        }
        SpillHead();
        FramePtr frame = PoolFrame(n);
        if (av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(frame->extended_data), n) < n)
            ThrowError(AVERROR_BUG, "Can not take queued audio samples");
        boost::intrusive_ptr<Proc::IDataAudio> block = Proc::DataAudioFF::Wrap(std::move(frame), time);
        block->SetDuration(duration);
        return block;
    }
};

AudioConverter::AudioConverter(const Conf::SampleInfo& target) : d(std::make_unique<Impl>()) {
    d->SetTarget(target);
}

AudioConverter::~AudioConverter() = default;

const Conf::SampleInfo& AudioConverter::GetTarget() const { return d->target; }

void AudioConverter::SetTarget(const Conf::SampleInfo& target) {
    if (target.format == d->target.format && target.sampleRate == d->target.sampleRate &&
        target.layout == d->target.layout)
        return;
    const long long time = GetTime();
    d->SetTarget(target);
    d->Reset(time);
}

void AudioConverter::Reset(long long time) { d->Reset(time); }

boost::intrusive_ptr<Proc::IDataAudio> AudioConverter::Convert(const boost::intrusive_ptr<Proc::IDataAudio>& block) {
    d->Prepare(*block);
    if (d->direct && d->Queued() == 0) {
        d->emitted += block->GetSampleCount();
        return block;
    }
    d->Push(block);
    return d->Take(d->Queued());
}

boost::intrusive_ptr<Proc::IDataAudio> AudioConverter::Flush() {
    d->Drain();
    return d->Take(d->Queued());
}

void AudioConverter::Push(const boost::intrusive_ptr<Proc::IDataAudio>& block) { d->Push(block); }

void AudioConverter::Drain() { d->Drain(); }

int AudioConverter::Queued() const { return d->Queued(); }

boost::intrusive_ptr<Proc::IDataAudio> AudioConverter::Take(int count) { return d->Take(count); }

long long AudioConverter::GetTime() const { return d->TimeOf(d->emitted); }

}  // namespace Korvel::FF
