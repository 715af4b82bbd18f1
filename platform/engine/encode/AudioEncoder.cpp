#include "engine/encode/AudioEncoder.h"

#include "engine/IFormatCodecAudio.h"
#include "engine/IStreamAudio.h"
#include "engine/ff/Codes.h"
#include "engine/ff/EncoderChoices.h"
#include "engine/filters/AudioConverter.h"
#include "engine/frames/DataAudioFF.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace Korvel::FF {

namespace {

// Samples a codec of variable frame size gets at a time.
constexpr int variableFrame = 4096;

struct LayoutHolder {
    AVChannelLayout layout{};
    ~LayoutHolder() { av_channel_layout_uninit(&layout); }
};

AVSampleFormat sampleFormatOf(const Core::Property& tree) {
    const char* tag = Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT;
    if (!tree.ChildExists(tag) || tree[tag].GetString().empty())
        return AV_SAMPLE_FMT_NONE;
    return AVSampleFormatOf(static_cast<Conf::SampleFormats>(tree[tag].GetInt64()));
}

}  // namespace

AudioEncoder::AudioEncoder(boost::intrusive_ptr<Proc::IStreamAudio> source, const Conf::IFormatCodecAudio& format)
    : Encoder(format, AVMEDIA_TYPE_AUDIO), source_(std::move(source)) {}

AudioEncoder::~AudioEncoder() = default;

void AudioEncoder::configure(AVCodecContext& codec) {
    using Audio = Conf::IFormatCodecAudio;
    const auto input = source_->GetFormatCodec();
    const Core::Property empty;
    const Core::Property& from = input ? input->GetProperties() : empty;

    const long long rate =
        PositiveOr(settings_, Audio::TAG_SAMPLE_RATE, PositiveOr(from, Audio::TAG_SAMPLE_RATE, 44100));
    if (rate > INT_MAX)
        fail(Proc::TE_CODEC_OPEN_FAILED, "The sample rate " + std::to_string(rate) + " is not supported by " + name());
    const auto layout =
        static_cast<int>(PositiveOr(settings_, Audio::TAG_LAYOUT, PositiveOr(from, Audio::TAG_LAYOUT, 0)));
    const AVSampleFormat wanted = sampleFormatOf(settings_);
    const AVSampleFormat given = sampleFormatOf(from);

    codec.sample_rate = NearestSampleRate(*encoder_, static_cast<int>(rate));
    codec.sample_fmt = ChooseSampleFormat(*encoder_, wanted, given);
    if (codec.sample_fmt == AV_SAMPLE_FMT_NONE)
        codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_uninit(&codec.ch_layout);
    ChooseChannelLayout(*encoder_, layout, codec.ch_layout);
    codec.time_base = AVRational{1, codec.sample_rate};
}

void AudioEncoder::opened(AVCodecContext& codec) {
    frameSize_ = (codec.codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) ? 0 : codec.frame_size;
    Conf::SampleInfo target;
    target.Init(SampleFormatCode(codec.sample_fmt), codec.sample_rate, ChannelLayoutCode(codec.ch_layout));
    if (target.layout == Conf::CL_UNKNOWN)
        fail(Proc::TE_CODEC_OPEN_FAILED, "The channel layout of the encoder " + name() + " is not supported");
    converter_ = std::make_unique<AudioConverter>(target);
}

void AudioEncoder::sendBlock(const boost::intrusive_ptr<Proc::IDataAudio>& block) {
    const auto* data = dynamic_cast<const Proc::DataAudioFF*>(block.get());
    if (!data)
        fail(Proc::TE_UNKNOWN, "A block of audio for " + name() + " not made by the engine");
    const AVFrame& in = data->GetAVFrame();
    FramePtr frame;
    const bool whole = frameSize_ == 0 || in.nb_samples == frameSize_ ||
                       (codec_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    if (whole) {
        frame.reset(av_frame_clone(&in));
    } else {
        frame.reset(av_frame_alloc());
        if (frame) {
            frame->format = in.format;
            frame->sample_rate = in.sample_rate;
            frame->nb_samples = frameSize_;
            if (av_channel_layout_copy(&frame->ch_layout, &in.ch_layout) < 0 ||
                av_frame_get_buffer(frame.get(), 0) < 0)
                frame.reset();
        }
        if (frame) {
            const int channels = in.ch_layout.nb_channels;
            const auto format = static_cast<AVSampleFormat>(in.format);
            av_samples_set_silence(frame->extended_data, 0, frameSize_, channels, format);
            av_samples_copy(frame->extended_data, in.extended_data, 0, 0, in.nb_samples, channels, format);
        }
    }
    if (!frame)
        fail(Proc::TE_OUT_OF_MEMORY, "Can not pass samples to the encoder " + name());
    frame->pts = nextPts_;
    nextPts_ += in.nb_samples;
    send(frame.get());
}

void AudioEncoder::feed() {
    for (;;) {
        const int queued = converter_->Queued();
        const int want = frameSize_ > 0 ? frameSize_ : variableFrame;
        if (queued >= want || (queued > 0 && (inputEnded_ || frameSize_ == 0))) {
            sendBlock(converter_->Take(std::min(queued, want)));
            return;
        }
        if (inputEnded_) {
            send(nullptr);
            return;
        }
        const boost::intrusive_ptr<Proc::IDataAudio> block = source_->Read();
        if (!block) {
            inputEnded_ = true;
            converter_->Drain();
            continue;
        }
        if (!started_) {
            started_ = true;
            nextPts_ = av_rescale_q(block->GetTime(), AV_TIME_BASE_Q, codec_->time_base);
            converter_->Reset(block->GetTime());
        }
        position_ = block->GetTime() + block->GetDuration();
        converter_->Push(block);
    }
}

}  // namespace Korvel::FF
