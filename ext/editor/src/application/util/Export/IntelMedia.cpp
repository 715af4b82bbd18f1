#include "util/Export/IntelMedia.h"

#include <engine/AcceleratedCoders.h>
#include <engine/IPolicyEx.h>

#include <string>
#include <vector>

namespace Export {

void enableIntelMedia(bool enable) {
    using namespace Korvel::Conf;
    std::vector<std::string> codecs;
    GetAcceleratedEncoderCodecs(ACCELERATOR_INTEL_HW, codecs);
    const auto encoders = Korvel::Core::GetEncoderPolicy();
    for (const std::string& codec : codecs)
        encoders->SetDisabled(codec, GetAcceleratedEncoder(ACCELERATOR_INTEL_HW, codec), !enable);
    GetAcceleratedDecoderCodecs(ACCELERATOR_INTEL_HW, codecs);
    const auto decoders = Korvel::Core::GetDecoderPolicy();
    for (const std::string& codec : codecs)
        decoders->SetDisabled(codec, GetAcceleratedDecoder(ACCELERATOR_INTEL_HW, codec), !enable);
}

}  // namespace Export
