#include "FakeInputBackend.h"

#include <basekit/Exception.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>

namespace Korvel::AudIO::Test {

class FakeInputBackend::Capture final : public IAudioCapture {
public:
    Capture(FakeInputBackend& backend, const CaptureFormat& format, ICaptureSink& sink)
        : backend_(backend), format_(format), sink_(sink), failAfter_(backend.failAfter_) {
        ++backend_.open_;
        thread_ = std::thread([this] { run(); });
    }

    ~Capture() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        --backend_.open_;
    }

private:
    // Hands out each block as its span begins, so the frames handed out lead
    // the time passed by at most one block.
    void run() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        std::vector<std::int16_t> block(static_cast<std::size_t>(kBlockFrames) * format_.channels);
        long long frames = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            const auto due = start + std::chrono::microseconds(frames * 1000000 / format_.sampleRate);
            if (Clock::now() < due) {
                wake_.wait_until(lock, due);
                continue;
            }
            if (failAfter_ >= 0 && frames >= failAfter_) {
                sink_.OnError("The audio input was unplugged");
                return;
            }
            for (int i = 0; i < kBlockFrames; ++i)
                std::fill_n(block.begin() + static_cast<long>(i) * format_.channels, format_.channels,
                            ToneAt(frames + i, format_.sampleRate));
            sink_.OnSamples(block.data(), kBlockFrames);
            frames += kBlockFrames;
            backend_.delivered_ += kBlockFrames;
        }
    }

    FakeInputBackend& backend_;
    const CaptureFormat format_;
    ICaptureSink& sink_;
    const long long failAfter_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

std::int16_t FakeInputBackend::ToneAt(long long frame, int sampleRate) {
    constexpr double pi = 3.14159265358979323846;
    return static_cast<std::int16_t>(std::lround(16384.0 * std::sin(2 * pi * kToneHz * frame / sampleRate)));
}

void FakeInputBackend::AddDevice(const AudioDeviceInfo& device) {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.push_back(device);
}

void FakeInputBackend::RemoveDevice(const std::string& uid) {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.erase(std::remove_if(devices_.begin(), devices_.end(),
                                  [&](const AudioDeviceInfo& device) { return device.uid == uid; }),
                   devices_.end());
}

std::vector<AudioDeviceInfo> FakeInputBackend::Inputs() {
    std::lock_guard<std::mutex> lock(mutex_);
    return devices_;
}

std::unique_ptr<IAudioCapture> FakeInputBackend::Open(const AudioDeviceInfo& device, const CaptureFormat& format,
                                                      ICaptureSink& sink) {
    if (failToOpen_)
        KORVEL_THROW(Korvel::Exception(), "Can not open audio input " + device.uid);
    return std::make_unique<Capture>(*this, format, sink);
}

}  // namespace Korvel::AudIO::Test
