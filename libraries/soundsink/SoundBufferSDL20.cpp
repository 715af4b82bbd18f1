#include "soundsink/SoundBufferSDL20.h"

#include <playbackcore/IAudioRendererObserver.h>
#include <playbackcore/TimeSource.h>

#include <SDL.h>

#include <glog/logging.h>

#include <cstring>

namespace Korvel::Player {

namespace {

SDL_AudioFormat sdlFormat(std::uint32_t sampleFormat) {
    switch (sampleFormat) {
    case 0:
        return AUDIO_U8;
    case 1:
        return AUDIO_S16LSB;
    case 2:
        return AUDIO_S32LSB;
    case 3:
        return AUDIO_F32LSB;
    default:
        return 0;
    }
}

}  // namespace

SoundBufferSDL20::SoundBufferSDL20(const SoundBufferDesc& desc, IAudioRendererObserver* observer)
    : ring_(desc.bufferBytes, sdlFormat(desc.format->sampleFormat), desc.format->bytesPerSecond), observer_(observer) {
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(desc.format->samplesPerSecond);
    wanted.format = sdlFormat(desc.format->sampleFormat);
    wanted.channels = static_cast<Uint8>(desc.format->channels);
    wanted.samples = 1024;
    wanted.callback = &SoundBufferSDL20::Callback;
    wanted.userdata = this;
    if (wanted.format == 0 || ring_.size() == 0) {
        LOG(ERROR) << "No sound device for sample format " << desc.format->sampleFormat;
        return;
    }
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        LOG(ERROR) << "The sound device could not be opened: " << SDL_GetError();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SoundBufferSDL20::~SoundBufferSDL20() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
}

void SDLCALL SoundBufferSDL20::Callback(void* userdata, Uint8* stream, int len) {
    static_cast<SoundBufferSDL20*>(userdata)->Fill(stream, len);
}

void SoundBufferSDL20::Fill(Uint8* stream, int len) {
    if (!reported_.exchange(true) && observer_)
        observer_->ReadyForUse();
    if (stopped_)
        std::memset(stream, 0, static_cast<std::size_t>(len));
    else
        ring_.Play(stream, len, timeGetTime());
}

int SoundBufferSDL20::SetCurrentPosition(unsigned int byte) { return ring_.moveCursor(byte) ? 0 : -1; }

int SoundBufferSDL20::MixVolume(int volume) {
    if (volume > 100)
        return SDL_MIX_MAXVOLUME;
    if (volume < 0)
        return 0;
    return static_cast<int>(static_cast<float>(volume) / 100.0f * SDL_MIX_MAXVOLUME);
}

int SoundBufferSDL20::SetVolume(int volume) {
    ring_.setMixVolume(MixVolume(volume));
    return 0;
}

int SoundBufferSDL20::Play(unsigned int) {
    if (device_ == 0)
        return -1;
    SDL_LockAudioDevice(device_);
    stopped_ = false;
    SDL_UnlockAudioDevice(device_);
    return 0;
}

int SoundBufferSDL20::Stop() {
    if (device_ == 0)
        return -1;
    SDL_LockAudioDevice(device_);
    stopped_ = true;
    SDL_UnlockAudioDevice(device_);
    return 0;
}

bool SoundBufferSDL20::IsPlaying() const { return !stopped_; }

int SoundBufferSDL20::GetCurrentPosition(unsigned int* byte) const {
    if (!byte)
        return -1;
    *byte = ring_.cursor();
    return 0;
}

int SoundBufferSDL20::GetPlayPosition(unsigned int* byte, unsigned int* unplayed) const {
    if (!byte || !unplayed)
        return -1;
    ring_.Position(timeGetTime(), byte, unplayed);
    // A stopped device plays nothing more: its time stands at the cursor.
    if (stopped_)
        *unplayed = 0;
    return 0;
}

int SoundBufferSDL20::Lock(unsigned int offset, unsigned int bytes, void** data, unsigned int* length,
                           std::atomic<int>** filled) {
    std::uint8_t* at = ring_.at(offset, bytes);
    if (!at || !data || !length || !filled)
        return -1;
    *data = at;
    *length = bytes;
    *filled = &ring_.filled();
    return 0;
}

int SoundBufferSDL20::Unlock(void*, unsigned int) { return 0; }

void SoundBufferSDL20::ReadyForUse() { reported_ = false; }

namespace {

class SoundLibSDL20 final : public ISoundLib {
public:
    int SetCooperativeLevel(void*, unsigned int) override { return 0; }
    boost::intrusive_ptr<ISoundBuffer> CreateSoundBuffer(const SoundBufferDesc* desc,
                                                         IAudioRendererObserver* observer) override {
        if (!desc || !desc->format)
            return nullptr;
        boost::intrusive_ptr<SoundBufferSDL20> buffer(new SoundBufferSDL20(*desc, observer));
        return buffer->IsOpen() ? buffer : nullptr;
    }
};

}  // namespace

boost::intrusive_ptr<ISoundLib> CreateSoundLib() { return new SoundLibSDL20; }

}  // namespace Korvel::Player
