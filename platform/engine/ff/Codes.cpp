#include "engine/ff/Codes.h"

namespace Korvel::FF {

namespace {

// The two numberings agree; these checks keep them so.
static_assert(int(Conf::SF_U8) == int(AV_SAMPLE_FMT_U8) && int(Conf::SF_S16) == int(AV_SAMPLE_FMT_S16) &&
              int(Conf::SF_S32) == int(AV_SAMPLE_FMT_S32) && int(Conf::SF_FLT) == int(AV_SAMPLE_FMT_FLT) &&
              int(Conf::SF_DBL) == int(AV_SAMPLE_FMT_DBL) && int(Conf::SF_U8P) == int(AV_SAMPLE_FMT_U8P) &&
              int(Conf::SF_S16P) == int(AV_SAMPLE_FMT_S16P) && int(Conf::SF_S32P) == int(AV_SAMPLE_FMT_S32P) &&
              int(Conf::SF_FLTP) == int(AV_SAMPLE_FMT_FLTP) && int(Conf::SF_DBLP) == int(AV_SAMPLE_FMT_DBLP) &&
              int(Conf::SF_S64) == int(AV_SAMPLE_FMT_S64) && int(Conf::SF_S64P) == int(AV_SAMPLE_FMT_S64P) &&
              int(Conf::SF_NONE) == int(AV_SAMPLE_FMT_NONE));

// The codes that share FFmpeg's numbering keep it.
static_assert(int(PF_YUV420P) == int(AV_PIX_FMT_YUV420P) && int(PF_YUYV422) == int(AV_PIX_FMT_YUYV422) &&
              int(PF_RGB24) == int(AV_PIX_FMT_RGB24) && int(PF_BGR24) == int(AV_PIX_FMT_BGR24) &&
              int(PF_YUV422P) == int(AV_PIX_FMT_YUV422P) && int(PF_YUV444P) == int(AV_PIX_FMT_YUV444P) &&
              int(PF_GRAY8) == int(AV_PIX_FMT_GRAY8) && int(PF_YUVJ420P) == int(AV_PIX_FMT_YUVJ420P) &&
              int(PF_YUVJ422P) == int(AV_PIX_FMT_YUVJ422P) && int(PF_YUVJ444P) == int(AV_PIX_FMT_YUVJ444P) &&
              int(PF_UYVY422) == int(AV_PIX_FMT_UYVY422) && int(PF_NV12) == int(AV_PIX_FMT_NV12) &&
              int(PF_NV21) == int(AV_PIX_FMT_NV21) && int(PF_ARGB) == int(AV_PIX_FMT_ARGB) &&
              int(PF_RGBA) == int(AV_PIX_FMT_RGBA) && int(PF_ABGR) == int(AV_PIX_FMT_ABGR) &&
              int(PF_BGRA) == int(AV_PIX_FMT_BGRA) && int(PF_ARGB32) == int(AV_PIX_FMT_GRAY16LE));

}  // namespace

PixFmt PixFmtCode(AVPixelFormat format) {
    if (format == AV_PIX_FMT_BGRA)
        return PF_ARGB32;
    if (format <= AV_PIX_FMT_NONE || format >= AV_PIX_FMT_NB || int(format) == int(PF_ARGB32))
        return PF_NONE;
    return static_cast<PixFmt>(format);
}

AVPixelFormat AVPixelFormatOf(PixFmt format) {
    if (format == PF_ARGB32)
        return AV_PIX_FMT_BGRA;
    if (format <= PF_NONE || format >= int(AV_PIX_FMT_NB))
        return AV_PIX_FMT_NONE;
    return static_cast<AVPixelFormat>(format);
}

Conf::SampleFormats SampleFormatCode(AVSampleFormat format) {
    return format >= AV_SAMPLE_FMT_NONE && format <= AV_SAMPLE_FMT_S64P ? static_cast<Conf::SampleFormats>(format)
                                                                        : Conf::SF_NONE;
}

AVSampleFormat AVSampleFormatOf(Conf::SampleFormats format) {
    return format >= Conf::SF_NONE && format <= Conf::SF_S64P ? static_cast<AVSampleFormat>(format)
                                                              : AV_SAMPLE_FMT_NONE;
}

Conf::ChannelLayout ChannelLayoutCode(const AVChannelLayout& layout) {
    std::uint64_t mask = 0;
    if (layout.order == AV_CHANNEL_ORDER_NATIVE) {
        mask = layout.u.mask;
    } else if (layout.nb_channels > 0) {
        AVChannelLayout standard;
        av_channel_layout_default(&standard, layout.nb_channels);
        if (standard.order == AV_CHANNEL_ORDER_NATIVE)
            mask = standard.u.mask;
        av_channel_layout_uninit(&standard);
    }
    const Conf::LayoutRecord* record = Conf::LayoutRecord::FindByMask(mask);
    return record ? record->layout : Conf::CL_UNKNOWN;
}

}  // namespace Korvel::FF
