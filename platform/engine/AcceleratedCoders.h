#pragma once

#include <string>
#include <vector>

namespace Korvel::Conf {

// Hardware and library accelerators of video coding.
enum AcceleratorType : int {
    ACCELERATOR_NVENC = 0,
    ACCELERATOR_CUDA = 1,
    ACCELERATOR_INTEL_HW = 2,
    ACCELERATOR_INTEL_SW = 3,
};

// The codecs that the accelerator encodes (decodes), in a fixed order;
// empty for an accelerator without such codecs.
void GetAcceleratedEncoderCodecs(AcceleratorType type, std::vector<std::string>& codecs);
void GetAcceleratedDecoderCodecs(AcceleratorType type, std::vector<std::string>& codecs);
// The implementation name (an FFmpeg coder) of the accelerator for the
// codec; empty when it has none.
std::string GetAcceleratedEncoder(AcceleratorType type, const std::string& codecId);
std::string GetAcceleratedDecoder(AcceleratorType type, const std::string& codecId);

}  // namespace Korvel::Conf

namespace Korvel::Proc {

// Makes the accelerated encoder `implName` (as GetAcceleratedEncoder names
// it) the first choice of the video encoders of the codec made from now on,
// as an accelerator's plug-in does when it loads; `registered` false takes
// it back. It is chosen unless the encoder policy in force disables the
// pair; an Intel one that fails to open fails with TE_INTEL_MEDIA_FAILED.
// Safe from any thread.
void RegisterAcceleratedEncoder(const std::string& codecId, const std::string& implName, bool registered);
// The registered accelerated encoder of the codec that the encoder policy
// allows; empty for none.
std::string ChooseAcceleratedEncoder(const std::string& codecId);

}  // namespace Korvel::Proc
