#include "engine/ff/EncoderChoices.h"

#include "engine/IPolicyEx.h"
#include "engine/ff/CodecTable.h"
#include "engine/ff/SoftwareCoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <engine/ChannelLayout.h>

#include <cstdlib>
#include <vector>

namespace Korvel::FF {

const AVCodec* FindSoftwareEncoder(const std::string& codecId, AVMediaType type) {
    const CodecTable& table = CodecTable::Instance();
    const AVCodecDescriptor* descriptor = table.Descriptor(codecId);
    if (!descriptor || descriptor->type != type)
        return nullptr;
    const auto policy = Core::GetEncoderPolicy();
    std::vector<const AVCodec*> allowed;
    for (const AVCodec* codec : table.Encoders(descriptor->id))
        if (IsSoftwareCoder(*codec) && !(policy && policy->IsDisabled(codecId, codec->name)))
            allowed.push_back(codec);
    return PreferredCoder(allowed);
}

int NearestSampleRate(const AVCodec& encoder, int rate) {
    if (!encoder.supported_samplerates)
        return rate;
    int best = encoder.supported_samplerates[0];
    for (const int* each = encoder.supported_samplerates; *each; ++each)
        if (std::abs(*each - rate) < std::abs(best - rate))
            best = *each;
    return best;
}

AVSampleFormat ChooseSampleFormat(const AVCodec& encoder, AVSampleFormat wanted, AVSampleFormat input) {
    if (!encoder.sample_fmts)
        return wanted != AV_SAMPLE_FMT_NONE ? wanted : input;
    for (const AVSampleFormat candidate : {wanted, input})
        for (const AVSampleFormat* each = encoder.sample_fmts; *each != AV_SAMPLE_FMT_NONE; ++each)
            if (*each == candidate)
                return candidate;
    return encoder.sample_fmts[0];
}

void ChooseChannelLayout(const AVCodec& encoder, int code, AVChannelLayout& out) {
    const Conf::LayoutRecord* record = Conf::LayoutRecord::Find(static_cast<Conf::ChannelLayout>(code));
    av_channel_layout_from_mask(&out, record ? record->mask : AV_CH_LAYOUT_STEREO);
    if (!encoder.ch_layouts)
        return;
    const AVChannelLayout* sameCount = nullptr;
    const AVChannelLayout* stereo = nullptr;
    for (const AVChannelLayout* each = encoder.ch_layouts; each->nb_channels; ++each) {
        if (!av_channel_layout_compare(each, &out))
            return;
        if (!sameCount && each->nb_channels == out.nb_channels)
            sameCount = each;
        if (!stereo && each->nb_channels == 2)
            stereo = each;
    }
    const AVChannelLayout* pick = sameCount ? sameCount : stereo ? stereo : encoder.ch_layouts;
    av_channel_layout_uninit(&out);
    av_channel_layout_copy(&out, pick);
}

bool SupportsPixelFormat(const AVCodec& encoder, AVPixelFormat format) {
    if (!encoder.pix_fmts)
        return true;
    for (const AVPixelFormat* each = encoder.pix_fmts; *each != AV_PIX_FMT_NONE; ++each)
        if (*each == format)
            return true;
    return false;
}

AVPixelFormat PreferredPixelFormat(const AVCodec& encoder) {
    if (!encoder.pix_fmts || SupportsPixelFormat(encoder, AV_PIX_FMT_YUV420P))
        return AV_PIX_FMT_YUV420P;
    return avcodec_find_best_pix_fmt_of_list(encoder.pix_fmts, AV_PIX_FMT_BGRA, 1, nullptr);
}

const AVOutputFormat* OutputFormatOf(const std::string& container) {
    if (container.empty())
        return nullptr;
    if (const AVOutputFormat* named = av_guess_format(container.c_str(), nullptr, nullptr))
        return named;
    return av_guess_format(nullptr, ("file." + container).c_str(), nullptr);
}

}  // namespace Korvel::FF
