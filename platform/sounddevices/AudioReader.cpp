#include "sounddevices/AudioReader.h"

#include <basekit/Exception.h>
#include <clocktools/Chronometer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Korvel::AudIO {

AudioReader::AudioReader(std::shared_ptr<IAudioInputBackend> backend, AudioDeviceInfo device, CaptureFormat format,
                         std::shared_ptr<InputLevels> levels, std::shared_ptr<Time::IChronometer> clock)
    : backend_(std::move(backend)),
      device_(std::move(device)),
      format_(format),
      levels_(std::move(levels)),
      clock_(std::move(clock)) {}

AudioReader::~AudioReader() { Stop(); }

void AudioReader::Start() {
    if (capture_)
        return;
    capture_ = backend_->Open(device_, format_, *this);
    if (clock_)
        clock_->Start();
}

void AudioReader::Stop() {
    capture_.reset();
    levels_->peak = 0.0f;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    ready_.notify_all();
}

bool AudioReader::Pop(std::vector<std::int16_t>& block) {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !blocks_.empty() || stopped_ || !error_.empty(); });
    if (!error_.empty())
        KORVEL_THROW(Korvel::Exception(), error_);
    if (blocks_.empty())
        return false;
    block = std::move(blocks_.front());
    blocks_.pop_front();
    return true;
}

void AudioReader::OnSamples(const std::int16_t* samples, int frames) {
    const float volume = levels_->volume;
    std::vector<std::int16_t> block(samples, samples + static_cast<std::size_t>(frames) * format_.channels);
    int peak = 0;
    for (std::int16_t& sample : block) {
        if (volume != 1.0f)
            sample = static_cast<std::int16_t>(std::clamp(std::lround(sample * volume), -32768L, 32767L));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    levels_->peak = peak / 32768.0f;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_)
            return;
        blocks_.push_back(std::move(block));
    }
    ready_.notify_all();
}

void AudioReader::OnError(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = text.empty() ? "The audio input failed" : text;
    }
    ready_.notify_all();
}

}  // namespace Korvel::AudIO
