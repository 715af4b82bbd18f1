#include "sounddevices/SdlInputBackend.h"

#include <basekit/Exception.h>
#include <sdlhost/SDLManager.h>

#include <SDL.h>

namespace Korvel::AudIO {

namespace {

using Player::SDLManager;

// Keeps SDL's audio up for the scope.
class SdlAudioUse {
public:
    SdlAudioUse() : up_(SDLManager::Get()->OnAudioDeviceCreate()) {}
    ~SdlAudioUse() { SDLManager::Get()->OnAudioDeviceDestroy(); }
    bool up() const { return up_; }

private:
    const bool up_;
};

class SdlCapture final : public IAudioCapture {
public:
    SdlCapture(const AudioDeviceInfo& device, const CaptureFormat& format, ICaptureSink& sink)
        : sink_(sink), channels_(format.channels) {
        if (!sdl_.up())
            KORVEL_THROW(Korvel::Exception(), std::string("Can not start SDL audio: ") + SDL_GetError());
        SDL_AudioSpec wanted{};
        wanted.freq = format.sampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = static_cast<Uint8>(format.channels);
        wanted.samples = 1024;
        wanted.callback = &SdlCapture::callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        device_ = SDL_OpenAudioDevice(device.uid.c_str(), 1, &wanted, &obtained, 0);
        if (device_ == 0)
            KORVEL_THROW(Korvel::Exception(), "Can not open audio input " + device.uid + ": " + SDL_GetError());
        SDL_PauseAudioDevice(device_, 0);
    }

    ~SdlCapture() override { SDL_CloseAudioDevice(device_); }

private:
    static void callback(void* self, Uint8* stream, int length) {
        auto* capture = static_cast<SdlCapture*>(self);
        const int frames = length / static_cast<int>(sizeof(std::int16_t)) / capture->channels_;
        capture->sink_.OnSamples(reinterpret_cast<const std::int16_t*>(stream), frames);
    }

    SdlAudioUse sdl_;
    ICaptureSink& sink_;
    const int channels_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::vector<AudioDeviceInfo> SdlInputBackend::Inputs() {
    SdlAudioUse sdl;
    std::vector<AudioDeviceInfo> inputs;
    if (!sdl.up())
        return inputs;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1))
            inputs.push_back({name, name, false, 0});
    return inputs;
}

std::unique_ptr<IAudioCapture> SdlInputBackend::Open(const AudioDeviceInfo& device, const CaptureFormat& format,
                                                     ICaptureSink& sink) {
    return std::make_unique<SdlCapture>(device, format, sink);
}

}  // namespace Korvel::AudIO
