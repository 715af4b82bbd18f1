#include "engine/IDataVideo.h"

#include "engine/Color.h"
#include "engine/ProcException.h"
#include "engine/ff/Codes.h"
#include "engine/frames/YuvColours.h"

extern "C" {
#include <libavutil/common.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Korvel::Proc {

namespace {

// The colour's components in the order of the format's descriptor, each
// at the format's depth.
std::vector<unsigned> componentsOf(const Color& color, const AVPixFmtDescriptor& desc, AVPixelFormat format) {
    const double r = color.red, g = color.green, b = color.blue;
    // Values on the 0..255 scale, and whether they scale to deeper
    // components by shifting (limited-range YUV) or by stretching.
    double values[4] = {r, g, b, 0};
    bool shifted = false;
    if (!(desc.flags & AV_PIX_FMT_FLAG_RGB)) {
        if (desc.nb_components >= 3 && !FF::IsFullRangeYuv(format)) {
            values[0] = 16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255;
            values[1] = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255;
            values[2] = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255;
            shifted = true;
        } else {
            values[0] = 0.299 * r + 0.587 * g + 0.114 * b;
            values[1] = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b;
            values[2] = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b;
        }
    }
    std::vector<unsigned> components(desc.nb_components);
    for (int c = 0; c < desc.nb_components; ++c) {
        const bool alpha = (desc.flags & AV_PIX_FMT_FLAG_ALPHA) && c == desc.nb_components - 1;
        const double value = std::clamp(alpha ? double(color.alpha) : values[c], 0.0, 255.0);
        const int depth = desc.comp[c].depth;
        const double scaled =
            shifted && !alpha && depth >= 8 ? value * (1 << (depth - 8)) : value * ((1 << depth) - 1) / 255;
        components[c] = static_cast<unsigned>(std::lround(scaled));
    }
    return components;
}

}  // namespace

boost::intrusive_ptr<IDataVideo> IDataVideo::RetimedCopy(long long, long long) const {
    KORVEL_THROW(FilterException(), "Method not implemented");
}

void IDataVideo::Fill(const Color& color) {
    const auto format = FF::AVPixelFormatOf(GetPixelFormat());
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc || (desc->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BAYER | AV_PIX_FMT_FLAG_HWACCEL |
                                 AV_PIX_FMT_FLAG_FLOAT)))
        KORVEL_THROW_PROC(ProcException(), TE_UNKNOWN, "Can not fill a frame of this format");
    const Conf::FrameInfo info = GetFrameInfo();
    const int width = static_cast<int>(info.width);
    const int height = static_cast<int>(info.height);
    std::uint8_t* planes[4] = {};
    int strides[4] = {};
    for (int plane = 0; plane < 4 && plane < GetPlaneCount(); ++plane) {
        planes[plane] = GetData(plane);
        strides[plane] = GetStride(plane);
    }
    const bool yuv = !(desc->flags & AV_PIX_FMT_FLAG_RGB) && desc->nb_components >= 3;
    auto chroma = [&](int component) { return yuv && (component == 1 || component == 2); };

    // Rows are all alike: write each plane's first row component by
    // component (the writer adds bits to what is there), then copy it down.
    for (int plane = 0; plane < 4 && planes[plane]; ++plane)
        std::memset(planes[plane], 0, std::size_t(av_image_get_linesize(format, width, plane)));
    const std::vector<unsigned> components = componentsOf(color, *desc, format);
    std::vector<std::uint16_t> line(static_cast<std::size_t>(width));
    bool chromaPlane[4] = {};
    for (int c = 0; c < desc->nb_components; ++c) {
        const int count = chroma(c) ? AV_CEIL_RSHIFT(width, desc->log2_chroma_w) : width;
        std::fill(line.begin(), line.begin() + count, static_cast<std::uint16_t>(components[c]));
        av_write_image_line2(line.data(), planes, strides, desc, 0, 0, c, count, 2);
        chromaPlane[desc->comp[c].plane] = chroma(c);
    }
    for (int plane = 0; plane < 4 && planes[plane]; ++plane) {
        const int rows = chromaPlane[plane] ? AV_CEIL_RSHIFT(height, desc->log2_chroma_h) : height;
        const int bytes = av_image_get_linesize(format, width, plane);
        for (int y = 1; y < rows; ++y)
            std::memcpy(planes[plane] + static_cast<std::ptrdiff_t>(y) * strides[plane], planes[plane], bytes);
    }
}

}  // namespace Korvel::Proc
