#include "sdlhost/SDLManager.h"

#include <SDL.h>

#include <glog/logging.h>

namespace Korvel::Player {

SDLManager* SDLManager::Get() {
    static SDLManager manager;
    return &manager;
}

bool SDLManager::OnAudioDeviceCreate() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (devices_++ == 0) {
        initialized_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!initialized_)
            LOG(ERROR) << "SDL audio could not start: " << SDL_GetError();
    }
    return initialized_;
}

void SDLManager::OnAudioDeviceDestroy() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (devices_ == 0 || --devices_ != 0)
        return;
    if (initialized_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialized_ = false;
}

int SDLManager::AudioDeviceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return devices_;
}

}  // namespace Korvel::Player
