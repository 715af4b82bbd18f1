#pragma once

#include <sounddevices/InputBackend.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Korvel::Time {
class IChronometer;
}

namespace Korvel::AudIO {

class AudioReader;
struct InputLevels;

// Told when the set of inputs changes; called on any thread.
class IAudioDeviceManagerObserver {
public:
    virtual ~IAudioDeviceManagerObserver() = default;
    virtual void OnDeviceListChanged() = 0;
};

// The process's audio inputs: lists them, opens readers on them, and keeps
// each input's volume and peak level. Safe from any thread.
class AudioDeviceManager {
public:
    static AudioDeviceManager& Instance();

    // The backend that lists and opens inputs; SDL's capture devices until
    // another is set.
    void SetBackend(std::shared_ptr<IAudioInputBackend> backend);

    std::vector<AudioDeviceInfo> GetInputs();
    std::optional<AudioDeviceInfo> FindInput(const std::string& uid);

    // A reader on `device` in the format of `quality` (0 to 7, else 5); not
    // yet started. `clock` starts when capturing does.
    std::shared_ptr<AudioReader> CreateReader(const AudioDeviceInfo& device, int quality,
                                              std::shared_ptr<Time::IChronometer> clock);

    // Input volume, 0.0 to 1.0; 1.0 for an input never set.
    void SetInputMasterVolume(const std::string& uid, float volume);
    float GetInputMasterVolume(const std::string& uid);
    // The peak of the last block captured from the input, 0.0 to 1.0; 0
    // while nothing captures.
    float GetInputPeakLevel(const std::string& uid);

    void SetObserver(IAudioDeviceManagerObserver* observer);
    // Reports a change of the input set to the observer.
    void NotifyDeviceListChanged();
    // Forgets the observer and the backend.
    void Uninitialize();

private:
    AudioDeviceManager() = default;
    std::shared_ptr<IAudioInputBackend> backend();
    std::shared_ptr<InputLevels> levels(const std::string& uid);

    std::mutex mutex_;  // protects the fields below
    std::shared_ptr<IAudioInputBackend> backend_;
    std::map<std::string, std::shared_ptr<InputLevels>> levels_;
    IAudioDeviceManagerObserver* observer_ = nullptr;
};

}  // namespace Korvel::AudIO
