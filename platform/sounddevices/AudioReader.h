#pragma once

#include <sounddevices/InputBackend.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Time {
class IChronometer;
}

namespace Korvel::AudIO {

// The volume and the last peak of one input, shared by its readers and the
// device manager.
struct InputLevels {
    std::atomic<float> volume{1.0f};
    std::atomic<float> peak{0.0f};
};

// One open input: queues what it captures, scaled by the input's volume,
// until the recording side takes it. Start opens the input and starts the
// chronometer; Stop closes it, and the queued blocks are still handed out
// before the end.
class AudioReader final : public ICaptureSink {
public:
    AudioReader(std::shared_ptr<IAudioInputBackend> backend, AudioDeviceInfo device, CaptureFormat format,
                std::shared_ptr<InputLevels> levels, std::shared_ptr<Time::IChronometer> clock);
    ~AudioReader() override;

    const CaptureFormat& GetFormat() const { return format_; }
    const AudioDeviceInfo& GetDevice() const { return device_; }

    // Throws Korvel::Exception when the input cannot be opened.
    void Start();
    void Stop();

    // Waits for the next block of interleaved samples; false at the end
    // after Stop. Throws Korvel::Exception once the input has broken.
    bool Pop(std::vector<std::int16_t>& block);

    void OnSamples(const std::int16_t* samples, int frames) override;
    void OnError(const std::string& text) override;

private:
    const std::shared_ptr<IAudioInputBackend> backend_;
    const AudioDeviceInfo device_;
    const CaptureFormat format_;
    const std::shared_ptr<InputLevels> levels_;
    const std::shared_ptr<Time::IChronometer> clock_;
    std::unique_ptr<IAudioCapture> capture_;  // GUI side only

    std::mutex mutex_;  // protects the four fields below
    std::condition_variable ready_;
    std::deque<std::vector<std::int16_t>> blocks_;
    bool stopped_ = false;
    std::string error_;
};

}  // namespace Korvel::AudIO
