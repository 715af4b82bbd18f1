#pragma once

#include <mutex>

namespace Korvel::Player {

// The process's share of SDL: keeps SDL's audio subsystem initialised while
// any audio device object exists (reference-counted SDL_InitSubSystem and
// SDL_QuitSubSystem). Safe from any thread.
class SDLManager {
public:
    static SDLManager* Get();

    // One more audio device; false when SDL's audio cannot start (the
    // device then plays nothing). Each call is matched by one
    // OnAudioDeviceDestroy, whatever it returned.
    bool OnAudioDeviceCreate();
    void OnAudioDeviceDestroy();
    // Audio devices that exist now.
    int AudioDeviceCount() const;

    SDLManager(const SDLManager&) = delete;
    SDLManager& operator=(const SDLManager&) = delete;

private:
    SDLManager() = default;

    mutable std::mutex mutex_;  // protects the two fields below
    int devices_ = 0;
    bool initialized_ = false;
};

}  // namespace Korvel::Player
