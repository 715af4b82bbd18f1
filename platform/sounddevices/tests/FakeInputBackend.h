#pragma once

#include <sounddevices/InputBackend.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::AudIO::Test {

// Inputs that play a 440 Hz tone at half scale in real time, in blocks of
// kBlockFrames handed out as their span begins; an open input can be made
// to break after some frames.
class FakeInputBackend final : public IAudioInputBackend {
public:
    static constexpr int kBlockFrames = 1024;
    static constexpr double kToneHz = 440.0;
    static std::int16_t ToneAt(long long frame, int sampleRate);

    void AddDevice(const AudioDeviceInfo& device);
    void RemoveDevice(const std::string& uid);
    // The next inputs opened break after `frames` frames; negative: never.
    void FailAfter(long long frames) { failAfter_ = frames; }
    void FailToOpen(bool fail) { failToOpen_ = fail; }

    // Frames handed to the sinks so far, and inputs open now.
    long long DeliveredFrames() const { return delivered_; }
    int OpenInputs() const { return open_; }

    std::vector<AudioDeviceInfo> Inputs() override;
    std::unique_ptr<IAudioCapture> Open(const AudioDeviceInfo& device, const CaptureFormat& format,
                                        ICaptureSink& sink) override;

private:
    class Capture;

    std::mutex mutex_;  // protects devices_
    std::vector<AudioDeviceInfo> devices_;
    std::atomic<long long> failAfter_{-1};
    std::atomic<bool> failToOpen_{false};
    std::atomic<long long> delivered_{0};
    std::atomic<int> open_{0};
};

}  // namespace Korvel::AudIO::Test
