#pragma once

#include <optional>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

struct SwsContext;

namespace Korvel::FF {

// What the numbers of a YUV picture stand for: the matrix between its YUV
// and RGB, and whether its samples span their full range or the limited
// (TV) one.
struct YuvColours {
    AVColorSpace matrix = AVCOL_SPC_BT470BG;
    bool full = false;

    bool operator==(const YuvColours& other) const { return matrix == other.matrix && full == other.full; }
    bool operator!=(const YuvColours& other) const { return !(*this == other); }
};

// The colour tags of a picture.
struct ColourTags {
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
};

// Whether pictures of the format hold YUV samples (not RGB, grey or a
// palette).
bool IsYuv(int format);

// Whether pictures of the format hold YUV samples of the full range by the
// format itself (the yuvj formats, as JPEG pictures).
bool IsFullRangeYuv(int format);

// The matrix of untagged YUV pictures of that size, as players read them:
// BT.709 for HD (from 720 lines or 1280 columns up), BT.601 below.
AVColorSpace MatrixOfSize(int width, int height);

// A YUV frame's colours by its tags, none for other frames. An untagged
// matrix, or one libswscale does not know, is read as players read it:
// BT.601 for the yuvj formats (JPEG), otherwise MatrixOfSize; an untagged
// range is the format's own. BT.601 has one matrix under two tags
// (BT470BG, SMPTE170M): it comes out as BT470BG.
std::optional<YuvColours> ColoursOf(const AVFrame& frame);
// The same for a picture of that format and size with these tags.
std::optional<YuvColours> ColoursOf(int format, int width, int height, AVColorSpace matrix, AVColorRange range);

// The tags of the YUV pictures the engine writes at that size in `format`:
// BT.709 (matrix, primaries and transfer) for HD and BT.601 (SMPTE 170M)
// for SD, as MatrixOfSize, in limited range; for the yuvj formats the
// BT.601 matrix in full range, as JPEG. None for other formats.
ColourTags OutputTags(int format, int width, int height);

// Puts the tags on the frame.
void Tag(AVFrame& frame, const ColourTags& tags);

// Gives a scaler the colours of its YUV sides (none for an RGB side).
// Between two YUV sides of different matrices the scaler goes through RGB.
void SetColours(SwsContext& context, const std::optional<YuvColours>& source,
                const std::optional<YuvColours>& target);

}  // namespace Korvel::FF
