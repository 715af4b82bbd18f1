#include "engine/frames/YuvColours.h"

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Korvel::FF {

namespace {

// The matrices that libswscale converts by.
bool knownMatrix(AVColorSpace matrix) {
    switch (matrix) {
        case AVCOL_SPC_BT709:
        case AVCOL_SPC_FCC:
        case AVCOL_SPC_BT470BG:
        case AVCOL_SPC_SMPTE170M:
        case AVCOL_SPC_SMPTE240M:
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL: return true;
        default: return false;
    }
}

bool isHd(int width, int height) { return height >= 720 || width >= 1280; }

}  // namespace

bool IsYuv(int format) {
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    return desc && desc->nb_components >= 3 &&
           !(desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL)) &&
           format != AV_PIX_FMT_XYZ12LE && format != AV_PIX_FMT_XYZ12BE;
}

bool IsFullRangeYuv(int format) {
    return format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P ||
           format == AV_PIX_FMT_YUVJ440P || format == AV_PIX_FMT_YUVJ411P;
}

AVColorSpace MatrixOfSize(int width, int height) {
    return isHd(width, height) ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG;
}

std::optional<YuvColours> ColoursOf(const AVFrame& frame) {
    return ColoursOf(frame.format, frame.width, frame.height, frame.colorspace, frame.color_range);
}

std::optional<YuvColours> ColoursOf(int format, int width, int height, AVColorSpace matrix, AVColorRange range) {
    if (!IsYuv(format))
        return std::nullopt;
    YuvColours colours;
    if (knownMatrix(matrix))
        colours.matrix = matrix == AVCOL_SPC_SMPTE170M ? AVCOL_SPC_BT470BG : matrix;
    else if (!IsFullRangeYuv(format))
        colours.matrix = MatrixOfSize(width, height);
    colours.full = range == AVCOL_RANGE_UNSPECIFIED ? IsFullRangeYuv(format) : range == AVCOL_RANGE_JPEG;
    return colours;
}

ColourTags OutputTags(int format, int width, int height) {
    if (!IsYuv(format))
        return {};
    const bool hd = isHd(width, height);
    ColourTags tags;
    tags.primaries = hd ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    tags.transfer = hd ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    if (IsFullRangeYuv(format)) {
        tags.matrix = AVCOL_SPC_BT470BG;
        tags.range = AVCOL_RANGE_JPEG;
    } else {
        tags.matrix = hd ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
        tags.range = AVCOL_RANGE_MPEG;
    }
    return tags;
}

void Tag(AVFrame& frame, const ColourTags& tags) {
    frame.colorspace = tags.matrix;
    frame.color_primaries = tags.primaries;
    frame.color_trc = tags.transfer;
    frame.color_range = tags.range;
}

void SetColours(SwsContext& context, const std::optional<YuvColours>& source,
                const std::optional<YuvColours>& target) {
    if (!source && !target)
        return;
    int* sourceTable = nullptr;
    int* targetTable = nullptr;
    int sourceFull = 0;
    int targetFull = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    if (sws_getColorspaceDetails(&context, &sourceTable, &sourceFull, &targetTable, &targetFull, &brightness,
                                 &contrast, &saturation) < 0)
        return;
    // The matrix of an RGB side is not used.
    const YuvColours& from = source ? *source : *target;
    const YuvColours& to = target ? *target : *source;
    if (source)
        sourceFull = from.full;
    if (target)
        targetFull = to.full;
    // Fails, having set the ranges, between YUV sides of one matrix, where
    // it has nothing more to do.
    sws_setColorspaceDetails(&context, sws_getCoefficients(from.matrix), sourceFull, sws_getCoefficients(to.matrix),
                             targetFull, brightness, contrast, saturation);
}

}  // namespace Korvel::FF
