#include "engine/filters/AudioMixer.h"

#include "engine/audio/AudioAlgorithms.h"
#include "engine/core/Property.h"
#include "engine/ff/Codes.h"
#include "engine/filters/AudioBlocks.h"
#include "engine/filters/AudioConverter.h"
#include "engine/frames/DataAudioFF.h"

#include <basekit/Exception.h>

#include <glog/logging.h>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Korvel::FF {

namespace {

[[noreturn]] void invalidInput() { BOOST_THROW_EXCEPTION(Korvel::AddStack<std::invalid_argument>("AudioMixer")); }

bool usable(const Conf::SampleInfo& info) {
    return info.sampleRate > 0 && info.Channels() > 0 &&
           AVSampleFormatOf(static_cast<Conf::SampleFormats>(info.format)) != AV_SAMPLE_FMT_NONE;
}

}  // namespace

struct AudioMixer::Impl {
    struct Input {
        boost::intrusive_ptr<Proc::IStreamAudio> stream;
        int level = 100;
        std::unique_ptr<AudioConverter> converter;
        bool ended = false;
        // The next block is the first since the input was positioned.
        bool first = true;
        // Silent samples (output rate) before the queued ones.
        long long lead = 0;
    };

    std::vector<Input> inputs;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> format;
    Conf::SampleInfo info;
    bool configured = false;
    // Bytes of one sample in one plane.
    int unit = 0;

    // Where the mixer is: the next output sample, and the same as a time for
    // while no description is known.
    long long sample = 0;
    long long position = 0;
    long long seekTo = 0;
    bool repositionDue = true;
    bool seekResult = true;

    long long TimeOf(long long s) const { return av_rescale(s, AV_TIME_BASE, info.sampleRate); }
    long long SampleAt(long long time) const {
        return av_rescale_rnd(std::max(0LL, time), info.sampleRate, AV_TIME_BASE, AV_ROUND_DOWN);
    }

    long long Duration() const {
        long long duration = 0;
        for (const Input& input : inputs)
            duration = std::max(duration, input.stream->GetDuration());
        return duration;
    }
    // The samples that start before the duration.
    long long TotalSamples() const {
        return av_rescale_rnd(Duration(), info.sampleRate, AV_TIME_BASE, AV_ROUND_UP);
    }

    // Takes the description of the first input that has one.
    void Configure() {
        if (configured)
            position = TimeOf(sample);
        format.reset();
        configured = false;
        for (const Input& input : inputs) {
            const auto candidate = input.stream->GetFormatCodec();
            if (candidate && usable(SampleInfoOf(*candidate))) {
                format = candidate;
                break;
            }
        }
        if (format) {
            info = SampleInfoOf(*format);
            configured = true;
            const AVSampleFormat avFormat = AVSampleFormatOf(static_cast<Conf::SampleFormats>(info.format));
            unit = av_get_bytes_per_sample(avFormat) * (info.IsPlanar() ? 1 : info.Channels());
            sample = SampleAt(position);
        }
        for (Input& input : inputs)
            Attach(input);
        repositionDue = true;
    }

    void Attach(Input& input) {
        if (!configured)
            input.converter.reset();
        else if (input.converter)
            input.converter->SetTarget(info);
        else
            input.converter = std::make_unique<AudioConverter>(info);
    }

    // Seeks every input to the mixer's position.
    void Reposition() {
        const long long time = configured ? TimeOf(sample) : position;
        seekResult = true;
        for (Input& input : inputs) {
            input.stream->RequestSeek(time, nullptr);
            input.stream->DoSeek();
            const bool sought = input.stream->GetSeekResult();
            if (!sought)
                LOG(WARNING) << "An input of the audio mixer could not seek to " << time;
            seekResult = seekResult && sought;
            input.ended = !sought;
            input.first = true;
            input.lead = 0;
            if (input.converter)
                input.converter->Reset(time);
        }
        repositionDue = false;
    }

    // Reads `input` until `count` samples are queued or it ends.
    void Fill(Input& input, int count) {
        const long long start = TimeOf(sample);
        while (!input.ended && input.lead + input.converter->Queued() < count) {
            boost::intrusive_ptr<Proc::IDataAudio> block = input.stream->Read();
            if (!block) {
                input.converter->Drain();
                input.ended = true;
                break;
            }
            if (input.first) {
                // The first block after positioning: drop what lies before
                // the mixer's position, make up for a late start with silence.
                block = CutSamples(std::move(block), start, LLONG_MAX);
                if (!block)
                    continue;
                input.first = false;
                if (block->GetTime() > start)
                    input.lead = av_rescale(block->GetTime() - start, info.sampleRate, AV_TIME_BASE);
            }
            input.converter->Push(block);
        }
    }

    // Exactly `count` samples of `input`, silence where it has none.
    boost::intrusive_ptr<Proc::IDataAudio> Pull(Input& input, int count) {
        Fill(input, count);
        const int lead = static_cast<int>(std::min<long long>(input.lead, count));
        input.lead -= lead;
        boost::intrusive_ptr<Proc::IDataAudio> queued = input.converter->Take(count - lead);
        if (lead == 0 && queued && queued->GetSampleCount() == count)
            return queued;
        boost::intrusive_ptr<Proc::IDataAudio> block = Proc::DataAudioFF::CreateBySampleCount(info, count);
        if (queued) {
            for (int p = 0; p < block->GetPlaneCount(); ++p)
                std::memcpy(block->GetData(p) + static_cast<std::size_t>(lead) * unit, queued->GetData(p),
                            static_cast<std::size_t>(queued->GetSampleCount()) * unit);
        }
        return block;
    }

    boost::intrusive_ptr<Proc::IDataAudio> Read() {
        if (inputs.empty() || !configured)
            return nullptr;
        if (repositionDue)
            Reposition();
        const long long total = TotalSamples();
        if (sample >= total)
            return nullptr;
        const int count = static_cast<int>(std::min<long long>(BLOCK_SIZE - sample % BLOCK_SIZE, total - sample));
        std::vector<boost::intrusive_ptr<Proc::IDataAudio>> parts;
        parts.reserve(inputs.size());
        for (Input& input : inputs)
            parts.push_back(Pull(input, count));
        boost::intrusive_ptr<Proc::IDataAudio> out = Proc::DataAudioFF::CreateBySampleCount(info, count);
        std::vector<Proc::Audio2Mix> mixes(parts.size());
        for (int p = 0; p < out->GetPlaneCount(); ++p) {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                mixes[i].ref = PlaneRef(*parts[i], p);
                mixes[i].volume = inputs[i].level / 100.0;
            }
            Proc::MixAudio(PlaneRef(*out, p), mixes);
        }
        out->SetTime(TimeOf(sample));
        out->SetDuration(TimeOf(sample + count) - out->GetTime());
        sample += count;
        return out;
    }
};

AudioMixer::AudioMixer() : d(std::make_unique<Impl>()) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::AddInput(const boost::intrusive_ptr<Proc::IStreamAudio>& input, int level) {
    if (!input || level < 0)
        invalidInput();
    for (Impl::Input& existing : d->inputs) {
        if (existing.stream == input) {
            existing.level = level;
            return;
        }
    }
    Impl::Input added;
    added.stream = input;
    added.level = level;
    d->inputs.push_back(std::move(added));
    if (d->configured)
        d->Attach(d->inputs.back());
    else
        d->Configure();
    d->repositionDue = true;
}

void AudioMixer::RemoveInput(const boost::intrusive_ptr<Proc::IStreamAudio>& input) {
    const auto found = std::find_if(d->inputs.begin(), d->inputs.end(),
                                    [&](const Impl::Input& existing) { return existing.stream == input; });
    if (found == d->inputs.end())
        return;
    d->inputs.erase(found);
    d->Configure();
}

void AudioMixer::Refresh() { d->Configure(); }

long long AudioMixer::GetDuration() const { return d->Duration(); }

long long AudioMixer::GetPosition() {
    const long long time = d->configured ? d->TimeOf(d->sample) : d->position;
    return std::min(time, d->Duration());
}

void AudioMixer::RequestSeek(long long time, boost::intrusive_ptr<Proc::IStream>) { d->seekTo = time; }

void AudioMixer::DoSeek() {
    const long long time = std::clamp(d->seekTo, 0LL, d->Duration());
    d->position = time;
    if (d->configured)
        d->sample = std::min(d->SampleAt(time), d->TotalSamples());
    d->Reposition();
}

bool AudioMixer::GetSeekResult() { return d->seekResult; }

Core::Property AudioMixer::GetStatistic() const {
    Core::Property statistic("Statistic");
    statistic["Inputs"].SetInt64(static_cast<long long>(d->inputs.size()));
    statistic["Samples"].SetInt64(d->sample);
    return statistic;
}

void AudioMixer::ReleaseInternalData() {
    for (Impl::Input& input : d->inputs)
        input.stream->ReleaseInternalData();
    d->sample = 0;
    d->position = 0;
    d->repositionDue = true;
}

boost::intrusive_ptr<Proc::IDataAudio> AudioMixer::Read() {
    if (IsTerminated())
        return nullptr;
    return d->Read();
}

boost::intrusive_ptr<const Conf::IFormatCodecAudio> AudioMixer::GetFormatCodec() const { return d->format; }

}  // namespace Korvel::FF
