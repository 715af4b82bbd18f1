#pragma once

namespace Korvel {

// The engine's pixel-format codes. They follow FFmpeg's numbering of its
// pixel formats, except for PF_ARGB32: the engine's own 32-bit frames, bytes
// B, G, R, A in memory (QImage::Format_ARGB32 on little-endian machines),
// straight alpha. Every video effect, the blender and the overlay filter
// make frames of PF_ARGB32, and a BGRA frame reports its format as it.
// PF_BGRA names the same layout and is accepted wherever a code is taken.
// FFmpeg's own format numbered 30 (16-bit little-endian grey) has no code.
enum PixFmt : int {
    PF_NONE = -1,
    PF_YUV420P = 0,
    PF_YUYV422 = 1,
    PF_RGB24 = 2,
    PF_BGR24 = 3,
    PF_YUV422P = 4,
    PF_YUV444P = 5,
    PF_GRAY8 = 8,
    PF_YUVJ420P = 12,
    PF_YUVJ422P = 13,
    PF_YUVJ444P = 14,
    PF_UYVY422 = 15,
    PF_NV12 = 23,
    PF_NV21 = 24,
    PF_ARGB = 25,
    PF_RGBA = 26,
    PF_ABGR = 27,
    PF_BGRA = 28,
    PF_ARGB32 = 30,
};

}  // namespace Korvel
