#include "sounddevices/AudioDeviceManager.h"

#include "sounddevices/AudioQuality.h"
#include "sounddevices/AudioReader.h"
#include "sounddevices/SdlInputBackend.h"

#include <algorithm>

namespace Korvel::AudIO {

AudioDeviceManager& AudioDeviceManager::Instance() {
    static AudioDeviceManager manager;
    return manager;
}

void AudioDeviceManager::SetBackend(std::shared_ptr<IAudioInputBackend> backend) {
    std::lock_guard<std::mutex> lock(mutex_);
    backend_ = std::move(backend);
}

std::shared_ptr<IAudioInputBackend> AudioDeviceManager::backend() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!backend_)
        backend_ = std::make_shared<SdlInputBackend>();
    return backend_;
}

std::shared_ptr<InputLevels> AudioDeviceManager::levels(const std::string& uid) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::shared_ptr<InputLevels>& entry = levels_[uid];
    if (!entry)
        entry = std::make_shared<InputLevels>();
    return entry;
}

std::vector<AudioDeviceInfo> AudioDeviceManager::GetInputs() { return backend()->Inputs(); }

std::optional<AudioDeviceInfo> AudioDeviceManager::FindInput(const std::string& uid) {
    for (AudioDeviceInfo& device : GetInputs())
        if (device.uid == uid)
            return std::move(device);
    return std::nullopt;
}

std::shared_ptr<AudioReader> AudioDeviceManager::CreateReader(const AudioDeviceInfo& device, int quality,
                                                              std::shared_ptr<Time::IChronometer> clock) {
    return std::make_shared<AudioReader>(backend(), device, FormatOfQuality(quality), levels(device.uid),
                                         std::move(clock));
}

void AudioDeviceManager::SetInputMasterVolume(const std::string& uid, float volume) {
    levels(uid)->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioDeviceManager::GetInputMasterVolume(const std::string& uid) { return levels(uid)->volume; }

float AudioDeviceManager::GetInputPeakLevel(const std::string& uid) { return levels(uid)->peak; }

void AudioDeviceManager::SetObserver(IAudioDeviceManagerObserver* observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = observer;
}

void AudioDeviceManager::NotifyDeviceListChanged() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (observer_)
        observer_->OnDeviceListChanged();
}

void AudioDeviceManager::Uninitialize() {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = nullptr;
    backend_.reset();
}

}  // namespace Korvel::AudIO
