#include "engine/formats/DataHelper.h"

#include "engine/IFormatCodecAudio.h"
#include "engine/SampleInfo.h"
#include "engine/ff/Codes.h"
#include "engine/ff/EncoderChoices.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>

namespace Korvel::Conf {

namespace {

// Bits per pixel and frame of the default video bit rate, and its least
// value, for small frames.
constexpr double defaultBitsPerPixel = 0.04;
constexpr long long leastDefaultBitrate = 500000;

bool has(const Core::Property& tree, const char* tag) {
    return tree.ChildExists(tag) && !tree[tag].GetString().empty();
}

long long positive(const Core::Property& tree, const char* tag) {
    return has(tree, tag) ? std::max<long long>(0, tree[tag].GetInt64()) : 0;
}

class Unchanged final : public IDataHelper {
public:
    void Correct(Core::Property&) const override {}
};

class AudioCodecHelper final : public IDataHelper {
public:
    explicit AudioCodecHelper(const AVCodec& encoder) : encoder_(encoder) {}

    void Correct(Core::Property& codec) const override {
        using Audio = IFormatCodecAudio;
        SampleInfo samples;
        samples.Init(has(codec, Audio::TAG_SAMPLE_FORMAT) ? static_cast<int>(codec[Audio::TAG_SAMPLE_FORMAT].GetInt64())
                                                          : SF_NONE,
                     static_cast<int>(positive(codec, Audio::TAG_SAMPLE_RATE)),
                     static_cast<int>(positive(codec, Audio::TAG_LAYOUT)));
        if (samples.sampleRate > 0)
            codec[Audio::TAG_SAMPLE_RATE].SetInt64(samples.sampleRate = FF::NearestSampleRate(encoder_, samples.sampleRate));
        if (samples.format != SF_NONE) {
            const AVSampleFormat chosen = FF::ChooseSampleFormat(
                encoder_, FF::AVSampleFormatOf(static_cast<SampleFormats>(samples.format)), AV_SAMPLE_FMT_NONE);
            codec[Audio::TAG_SAMPLE_FORMAT].SetInt64(samples.format = FF::SampleFormatCode(chosen));
        }
        if (samples.layout != CL_UNKNOWN) {
            AVChannelLayout layout{};
            FF::ChooseChannelLayout(encoder_, samples.layout, layout);
            codec[Audio::TAG_LAYOUT].SetInt64(samples.layout = FF::ChannelLayoutCode(layout));
            av_channel_layout_uninit(&layout);
        }
        correctBitrate(codec, samples);
    }

private:
    // Lossless codecs keep no bit rate of their own: PCM takes exactly its
    // samples' bits, a compressing one at most as many.
    void correctBitrate(Core::Property& codec, const SampleInfo& samples) const {
        const AVCodecDescriptor* descriptor = avcodec_descriptor_get(encoder_.id);
        if (!descriptor || !(descriptor->props & AV_CODEC_PROP_LOSSLESS))
            return;
        const int pcmBits = av_get_bits_per_sample(encoder_.id);
        const int bits = pcmBits > 0 ? pcmBits
                                     : 8 * av_get_bytes_per_sample(
                                               FF::AVSampleFormatOf(static_cast<SampleFormats>(samples.format)));
        const long long rate = static_cast<long long>(samples.sampleRate) * bits * samples.Channels();
        if (rate <= 0)
            return;
        codec[IFormatCodec::TAG_BITRATE].SetInt64(rate);
        codec[IFormatCodec::TAG_BITRATE_MODE].SetString(pcmBits > 0 ? IFormatCodec::TAG_BITRATE_MODE_CBR
                                                                    : IFormatCodec::TAG_BITRATE_MODE_VBR);
    }

    const AVCodec& encoder_;
};

class VideoCodecHelper final : public IDataHelper {
public:
    explicit VideoCodecHelper(const AVCodec& encoder) : encoder_(encoder) {}

    // The frame size down to whole chroma blocks of the pixel format, the
    // frame rate to the nearest the encoder takes when it has a list.
    void Correct(Core::Property& codec) const override {
        using Video = IFormatCodecVideo;
        AVPixelFormat format = FF::PreferredPixelFormat(encoder_);
        if (has(codec, Video::TAG_PIXEL_FORMAT)) {
            const AVPixelFormat given = FF::AVPixelFormatOf(static_cast<PixFmt>(codec[Video::TAG_PIXEL_FORMAT].GetInt64()));
            if (given != AV_PIX_FMT_NONE && FF::SupportsPixelFormat(encoder_, given))
                format = given;
        }
        if (const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(format)) {
            roundDown(codec, Video::TAG_WIDTH, 1LL << layout->log2_chroma_w);
            roundDown(codec, Video::TAG_HEIGHT, 1LL << layout->log2_chroma_h);
        }
        if (encoder_.supported_framerates && has(codec, Video::TAG_FPS)) {
            const Core::Ratio rate = codec[Video::TAG_FPS].GetRatio();
            if (rate.num > 0 && rate.den > 0) {
                const AVRational wanted{static_cast<int>(rate.num), static_cast<int>(rate.den)};
                const AVRational nearest = encoder_.supported_framerates[av_find_nearest_q_idx(
                    wanted, encoder_.supported_framerates)];
                codec[Video::TAG_FPS].SetRatio(Core::Ratio{nearest.num, nearest.den});
            }
        }
    }

private:
    static void roundDown(Core::Property& codec, const char* tag, long long block) {
        const long long value = positive(codec, tag);
        if (value > block)
            codec[tag].SetInt64(value - value % block);
    }

    const AVCodec& encoder_;
};

class ContainerHelper final : public IDataHelper {
public:
    explicit ContainerHelper(const AVOutputFormat& format) : format_(format) {}

    void Correct(Core::Property& codec) const override {
        if (format_.flags & AVFMT_GLOBALHEADER)
            codec[IFormatCodec::TAG_GLOBAL_HEADER].SetBool(true);
    }

private:
    const AVOutputFormat& format_;
};

}  // namespace

std::unique_ptr<const IDataHelper> CreateDataHelper(const std::string& key, const std::string& id) {
    const std::string_view kind = key;
    if (kind == KEY_FILTER_AUDIO_CODEC || kind == KEY_FILTER_VIDEO_CODEC) {
        const bool audio = kind == KEY_FILTER_AUDIO_CODEC;
        if (const AVCodec* encoder = FF::FindSoftwareEncoder(id, audio ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO)) {
            if (audio)
                return std::make_unique<AudioCodecHelper>(*encoder);
            return std::make_unique<VideoCodecHelper>(*encoder);
        }
    }
    if (kind == KEY_FORMAT)
        if (const AVOutputFormat* format = FF::OutputFormatOf(id))
            return std::make_unique<ContainerHelper>(*format);
    return std::make_unique<Unchanged>();
}

long long GetDefaultVideoBitrate(const IFormatCodecVideo& codec) {
    const Core::Property& tree = codec.GetProperties();
    if (const long long own = positive(tree, IFormatCodec::TAG_BITRATE))
        return own;
    const Core::Ratio rate = has(tree, IFormatCodecVideo::TAG_FPS) ? tree[IFormatCodecVideo::TAG_FPS].GetRatio()
                                                                    : Core::Ratio{0, 0};
    const double perSecond = rate.den > 0 ? static_cast<double>(rate.num) / static_cast<double>(rate.den) : 0.0;
    const double pixels =
        static_cast<double>(positive(tree, IFormatCodecVideo::TAG_WIDTH) * positive(tree, IFormatCodecVideo::TAG_HEIGHT));
    return std::max(leastDefaultBitrate, static_cast<long long>(std::llround(defaultBitsPerPixel * pixels * perSecond)));
}

long long GetMinBitrate(const Core::Property& codec) {
    const long long rate = positive(codec, IFormatCodec::TAG_BITRATE);
    const bool variable = has(codec, IFormatCodec::TAG_BITRATE_MODE) &&
                          codec[IFormatCodec::TAG_BITRATE_MODE].GetString() == IFormatCodec::TAG_BITRATE_MODE_VBR;
    return variable ? rate / 2 : rate;
}

long long GetMaxBitrate(const Core::Property& codec) { return positive(codec, IFormatCodec::TAG_BITRATE); }

}  // namespace Korvel::Conf
