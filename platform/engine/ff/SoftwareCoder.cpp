#include "engine/ff/SoftwareCoder.h"

#include "engine/IPolicyEx.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstring>

namespace Korvel::FF {

bool IsSoftwareCoder(const AVCodec& codec) {
    if (codec.capabilities & (AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID))
        return false;
    if (!Proc::ImplementationFamily(codec.name).empty())
        return false;
    for (const char* wrapper : {"_v4l2m2m", "_omx", "_mediacodec"})
        if (std::strstr(codec.name, wrapper))
            return false;
    return true;
}

}  // namespace Korvel::FF
