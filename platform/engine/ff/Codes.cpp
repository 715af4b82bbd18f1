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

}  // namespace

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
