#pragma once

struct AVCodec;

namespace Korvel::FF {

// Whether the coder runs on the processor alone: no hardware device, no
// accelerator family (CUDA, NVENC, QSV, VA-API) and no device wrapper
// (V4L2, OpenMAX, MediaCodec).
bool IsSoftwareCoder(const AVCodec& codec);

}  // namespace Korvel::FF
