#pragma once

#include <sounddevices/InputBackend.h>

namespace Korvel::AudIO {

// SDL2's capture devices; a device's uid is its SDL name.
class SdlInputBackend final : public IAudioInputBackend {
public:
    std::vector<AudioDeviceInfo> Inputs() override;
    std::unique_ptr<IAudioCapture> Open(const AudioDeviceInfo& device, const CaptureFormat& format,
                                        ICaptureSink& sink) override;
};

}  // namespace Korvel::AudIO
