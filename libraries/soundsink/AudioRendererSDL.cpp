#include "soundsink/AudioRendererSDL.h"

#include "soundsink/DeviceAudioError.h"
#include "soundsink/SampleTime.h"
#include "soundsink/SoundBuffer.h"

#include <playbackcore/IAudioDataProvider.h>
#include <playbackcore/PlayerEvent.h>
#include <playbackcore/PlayerThreadFunctions.h>
#include <playbackcore/SmartTimer.h>

#include <engine/IFormatCodecAudio.h>
#include <engine/SampleInfo.h>
#include <engine/core/Property.h>

#include <sdlhost/SDLManager.h>

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace Korvel::Player {

namespace {

constexpr unsigned int NO_HALF = 3;

// Bits of one sample of a packed engine sample format (0 for others).
std::uint16_t bitsOf(int sampleFormat) {
    switch (sampleFormat) {
    case Conf::SF_U8:
        return 8;
    case Conf::SF_S16:
        return 16;
    case Conf::SF_S32:
    case Conf::SF_FLT:
        return 32;
    default:
        return 0;
    }
}

}  // namespace

struct AudioRendererSDL::Impl {
    explicit Impl(AudioRendererSDL& owner) : owner(owner) {}

    bool StartThread(IAudioRendererObserver* start);
    void StopThread(bool wait);
    bool Resume(IAudioRendererObserver* start);
    bool Pause();
    void ReleaseAudio();
    bool FillSoundBuffer(unsigned int half);
    long long GetCurPlayTime(bool checkPlaying);
    static unsigned int FillThread(PlayerThread* thread);
    void FillLoop(PlayerThread& thread);
    void ReportReady();

    AudioRendererSDL& owner;
    std::atomic<IAudioRendererObserver*> observer{nullptr};
    boost::intrusive_ptr<ISoundLib> soundLib;
    boost::intrusive_ptr<ISoundBuffer> soundBuffer;
    PlayerThreadHandle fillThread;
    boost::thread::id fillThreadId;
    PlayerEvent fillEvent{false, false};  // set by the tick timer and by a stop
    std::unique_ptr<SmartTimer> tickTimer;
    std::atomic<bool> stopRequested{false};

    std::recursive_mutex threadLock;  // start, stop, pause and resume; the thread, timer and buffer
    std::recursive_mutex dataLock;  // the ring's contents, the chunk, the carry and the provider's times
    std::recursive_mutex timeLock;  // the half starts, play times, lastFilledHalf; soundBuffer changes under all three

    WaveFormat format;
    unsigned int bufferBytes = 0;
    unsigned int bytesPerSecond = 0;
    boost::intrusive_ptr<Proc::IDataAudio> currentChunk;
    std::vector<std::uint8_t> carry;
    unsigned int carryConsumed = 0;
    unsigned int carryLength = 0;
    long long lastPlayTime = 0;
    long long previousPlayTime = 0;
    long long halfStart[2] = {0, 0};
    std::atomic<unsigned int> lastFilledHalf{NO_HALF};
    std::atomic<unsigned int> fillingHalf{NO_HALF};
    std::atomic<int> volume{100};
    IAudioDataProvider* provider = nullptr;
    double providedDuration = 0;
    std::atomic<long long> startingPosition{0};
    std::atomic<int> readyCount{0};
};

AudioRendererSDL::AudioRendererSDL() : impl_(new Impl(*this)) {
    SDLManager::Get()->OnAudioDeviceCreate();
    impl_->soundLib = CreateSoundLib();
    if (!impl_->soundLib) {
        SDLManager::Get()->OnAudioDeviceDestroy();
        KORVEL_THROW_PLAYER(DeviceAudioError(), "CreateSoundLib FAILED", "AudioRendererSDL::AudioRendererSDL()");
    }
}

AudioRendererSDL::~AudioRendererSDL() {
    {
        std::lock_guard<std::recursive_mutex> lock(impl_->threadLock);
        impl_->ReleaseAudio();
        impl_->soundLib.reset();
    }
    SDLManager::Get()->OnAudioDeviceDestroy();
}

bool AudioRendererSDL::Initialize(IAudioDataProvider* provider) {
    Impl& d = *impl_;
    std::lock_guard<std::recursive_mutex> threads(d.threadLock);
    d.provider = provider;
    if (!provider || !d.soundLib)
        return false;
    d.ReleaseAudio();
    {
        std::lock_guard<std::recursive_mutex> data(d.dataLock);
        std::lock_guard<std::recursive_mutex> time(d.timeLock);
        const boost::intrusive_ptr<const Conf::IFormatCodecAudio> codec = provider->GetFormatCodec();
        if (!codec)
            return false;
        const Core::Property& properties = codec->GetProperties();
        const long long rate = properties.ChildExists(Conf::IFormatCodecAudio::TAG_SAMPLE_RATE)
                                   ? properties[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64()
                                   : 0;
        Conf::SampleInfo info;
        info.Init(codec->GetSampleFormat(), static_cast<int>(rate), codec->GetChannelLayout());
        d.format = WaveFormat{};
        d.format.sampleFormat = static_cast<std::uint32_t>(info.format);
        d.format.channels = static_cast<std::uint16_t>(info.Channels());
        d.format.samplesPerSecond = static_cast<std::uint32_t>(std::max(0, info.sampleRate));
        d.format.bitsPerSample = bitsOf(info.format);
        d.format.blockAlign = static_cast<std::uint16_t>(d.format.channels * d.format.bitsPerSample / 8);
        d.format.bytesPerSecond = d.format.blockAlign * d.format.samplesPerSecond;
        d.bytesPerSecond = d.format.bytesPerSecond;
        d.bufferBytes = d.bytesPerSecond * 1000 / 1000;
    }
    if (d.bufferBytes == 0) {
        LOG(ERROR) << "The audio output cannot play sample format " << d.format.sampleFormat << " at "
                   << d.format.samplesPerSecond << " Hz with " << d.format.channels << " channels";
        return false;
    }
    d.readyCount = 0;
    SoundBufferDesc desc;
    desc.flags = 1;
    desc.bufferBytes = d.bufferBytes;
    desc.format = &d.format;
    const boost::intrusive_ptr<ISoundBuffer> buffer = d.soundLib->CreateSoundBuffer(&desc, this);
    if (!buffer)
        return false;
    std::lock_guard<std::recursive_mutex> data(d.dataLock);
    std::lock_guard<std::recursive_mutex> time(d.timeLock);
    d.soundBuffer = buffer;
    if (d.carry.empty())
        d.carry.assign(static_cast<std::size_t>(d.bytesPerSecond), 0);
    d.soundBuffer->SetVolume(d.volume);
    return true;
}

bool AudioRendererSDL::Start(IAudioRendererObserver* observer) {
    std::lock_guard<std::recursive_mutex> lock(impl_->threadLock);
    if (impl_->fillThread)
        impl_->Resume(observer);
    else
        impl_->StartThread(observer);
    return true;
}

void AudioRendererSDL::Stop() {
    std::lock_guard<std::recursive_mutex> lock(impl_->threadLock);
    if (impl_->fillThread)
        impl_->Pause();
}

bool AudioRendererSDL::IsPlaying() {
    std::lock_guard<std::recursive_mutex> lock(impl_->threadLock);
    return impl_->soundBuffer && impl_->soundBuffer->IsPlaying();
}

void AudioRendererSDL::SetStartingPosition(long long position) {
    Impl& d = *impl_;
    std::lock_guard<std::recursive_mutex> data(d.dataLock);
    std::lock_guard<std::recursive_mutex> time(d.timeLock);
    d.currentChunk.reset();
    d.carryConsumed = d.carryLength = 0;
    d.lastFilledHalf = NO_HALF;
    d.lastPlayTime = d.previousPlayTime = 0;
    d.startingPosition = position;
    d.providedDuration = 0;
    d.halfStart[0] = d.halfStart[1] = 0;
    if (d.soundBuffer)
        d.soundBuffer->SetCurrentPosition(0);
}

long long AudioRendererSDL::GetCurrentPosition() { return impl_->startingPosition + impl_->GetCurPlayTime(false); }

void AudioRendererSDL::SetVolume(int volume) {
    impl_->volume = volume;
    std::lock_guard<std::recursive_mutex> lock(impl_->threadLock);
    if (impl_->soundBuffer)
        impl_->soundBuffer->SetVolume(volume);
}

int AudioRendererSDL::GetVolume() const { return impl_->volume; }

void AudioRendererSDL::ReadyForUse() { impl_->ReportReady(); }

// The start and the device's callback each report once; the observer is
// told at the second report.
void AudioRendererSDL::Impl::ReportReady() {
    if (++readyCount != 2)
        return;
    if (IAudioRendererObserver* told = observer.exchange(nullptr))
        told->ReadyForUse();
}

bool AudioRendererSDL::Impl::StartThread(IAudioRendererObserver* start) {
    observer = start;
    if (!soundBuffer || fillThread || tickTimer)
        return false;
    stopRequested = false;
    fillThread = PlayerCreateThread(0, &Impl::FillThread, this, 1, &fillThreadId);
    if (!fillThread)
        return false;
    PlayerSetThreadPriority(fillThread, 4);
    {
        std::lock_guard<std::recursive_mutex> data(dataLock);
        carryConsumed = carryLength = 0;
        soundBuffer->SetCurrentPosition(0);
    }
    const bool ok = PlayerResumeThread(fillThread) >= 0 && soundBuffer->SetVolume(volume) == 0 &&
                    soundBuffer->Play(0) == 0;
    if (ok) {
        ReportReady();
        FillSoundBuffer(0);
        tickTimer = std::make_unique<SmartTimer>(100, &fillEvent, nullptr, 9);
        return true;
    }
    tickTimer.reset();
    if (soundBuffer->IsPlaying())
        soundBuffer->Stop();
    stopRequested = true;
    PlayerResumeThread(fillThread);
    fillEvent.setEvent();
    PlayerWaitForSingleObject(fillThread, PLAYER_WAIT_FOREVER);
    PlayerCloseHandle(fillThread);
    return false;
}

// A resume reports to the new observer as a first start does: after the
// resume and the device's next callback.
bool AudioRendererSDL::Impl::Resume(IAudioRendererObserver* start) {
    if (!fillThread || !soundBuffer)
        return false;
    observer = start;
    readyCount = 0;
    soundBuffer->ReadyForUse();
    if (lastFilledHalf == NO_HALF) {
        std::lock_guard<std::recursive_mutex> data(dataLock);
        carryConsumed = carryLength = 0;
        soundBuffer->SetCurrentPosition(0);
        FillSoundBuffer(0);
    }
    PlayerResumeThread(fillThread);
    soundBuffer->Play(0);
    ReportReady();
    return true;
}

bool AudioRendererSDL::Impl::Pause() {
    if (!fillThread || !soundBuffer)
        return false;
    if (soundBuffer->IsPlaying())
        soundBuffer->Stop();
    if (PlayerGetCurrentThreadId() != fillThreadId) {
        // Never inside a fill: the thread takes dataLock for each one.
        std::lock_guard<std::recursive_mutex> data(dataLock);
        PlayerSuspendThread(fillThread);
    }
    return true;
}

void AudioRendererSDL::Impl::StopThread(bool wait) {
    std::lock_guard<std::recursive_mutex> lock(threadLock);
    if (!fillThread)
        return;
    tickTimer.reset();
    if (soundBuffer && soundBuffer->IsPlaying()) {
        soundBuffer->SetCurrentPosition(0);
        soundBuffer->Stop();
    }
    stopRequested = true;
    PlayerResumeThread(fillThread);
    fillEvent.setEvent();
    if (wait && PlayerGetCurrentThreadId() != fillThreadId)
        PlayerWaitForSingleObject(fillThread, PLAYER_WAIT_FOREVER);
    PlayerCloseHandle(fillThread);
    --readyCount;
}

void AudioRendererSDL::Impl::ReleaseAudio() {
    StopThread(true);
    std::lock_guard<std::recursive_mutex> data(dataLock);
    std::lock_guard<std::recursive_mutex> time(timeLock);
    carry.clear();
    soundBuffer.reset();
    carryConsumed = carryLength = 0;
    providedDuration = 0;
    halfStart[0] = halfStart[1] = 0;
    lastFilledHalf = NO_HALF;
    fillingHalf = NO_HALF;
    currentChunk.reset();
}

unsigned int AudioRendererSDL::Impl::FillThread(PlayerThread* thread) {
    static_cast<Impl*>(thread->data())->FillLoop(*thread);
    return 0;
}

void AudioRendererSDL::Impl::FillLoop(PlayerThread& thread) {
    try {
        for (;;) {
            thread.block_while_paused();
            fillEvent.wait(PLAYER_WAIT_FOREVER);
            thread.block_while_paused();
            std::lock_guard<std::recursive_mutex> data(dataLock);
            if (thread.is_paused())
                continue;
            if (stopRequested || !soundBuffer)
                break;
            unsigned int cursor = 0;
            soundBuffer->GetCurrentPosition(&cursor);
            const unsigned int half = cursor < bufferBytes / 2 ? 1 : 0;
            if (half != lastFilledHalf && !FillSoundBuffer(half)) {
                // The audio has run out: stop once the last of it is played.
                const long long endTime = provider ? static_cast<long long>(providedDuration) : 0;
                const long long played = GetCurPlayTime(true);
                if (played != LLONG_MIN && played >= endTime)
                    soundBuffer->Stop();
            }
        }
    } catch (const std::exception& e) {
        LOG(ERROR) << "Audio output failed: " << e.what();
    }
}

bool AudioRendererSDL::Impl::FillSoundBuffer(unsigned int half) {
    if (!soundBuffer)
        return false;
    std::lock_guard<std::recursive_mutex> data(dataLock);
    std::optional<long long> start;
    if (provider) {
        double t = std::round(providedDuration);
        t -= static_cast<double>(carryLength - carryConsumed) * 1000000.0 / bytesPerSecond;
        if (currentChunk)
            t -= SampleToTimeF(static_cast<unsigned int>(currentChunk->GetSampleCount()),
                               static_cast<unsigned int>(currentChunk->GetSampleRate()));
        start = static_cast<long long>(t);
    }
    fillingHalf = half;
    const unsigned int halfBytes = bufferBytes / 2;
    void* locked = nullptr;
    unsigned int length = 0;
    std::atomic<int>* filled = nullptr;
    bool wrote = false;
    if (soundBuffer->Lock(half * halfBytes, halfBytes, &locked, &length, &filled) == 0) {
        std::uint8_t* out = static_cast<std::uint8_t*>(locked);
        unsigned int at = 0;
        const unsigned int left = std::min(carryLength - carryConsumed, length);
        if (left > 0) {
            std::memcpy(out, carry.data() + carryConsumed, left);
            carryConsumed += left;
            at += left;
            *filled += static_cast<int>(left);
            wrote = true;
        }
        while (at < length) {
            if (!currentChunk && provider) {
                currentChunk = provider->GetAudioData();
                if (currentChunk)
                    providedDuration += SampleToTimeF(static_cast<unsigned int>(currentChunk->GetSampleCount()),
                                                      static_cast<unsigned int>(currentChunk->GetSampleRate()));
            }
            if (!currentChunk) {
                std::memset(out + at, 0, length - at);
                *filled += static_cast<int>(length - at);
                break;
            }
            const unsigned int size = static_cast<unsigned int>(currentChunk->GetSampleCount()) * format.blockAlign;
            carryLength = size;
            const unsigned int space = length - at;
            if (size > space) {
                if (carry.size() < size)
                    carry.assign(size, 0);
                std::memcpy(carry.data(), currentChunk->GetData(0), size);
                std::memcpy(out + at, carry.data(), space);
                carryConsumed = space;
                at += space;
                *filled += static_cast<int>(space);
            } else {
                std::memcpy(out + at, currentChunk->GetData(0), size);
                carryConsumed = size;
                at += size;
                *filled += static_cast<int>(size);
            }
            wrote = true;
            currentChunk.reset();
        }
        soundBuffer->Unlock(locked, length);
    }
    fillingHalf = NO_HALF;
    std::lock_guard<std::recursive_mutex> time(timeLock);
    lastFilledHalf = half;
    halfStart[half] = start ? *start : halfStart[half] + 1000000;
    return wrote && start.has_value();
}

long long AudioRendererSDL::Impl::GetCurPlayTime(bool checkPlaying) {
    std::lock_guard<std::recursive_mutex> time(timeLock);
    const bool playing = soundBuffer && soundBuffer->IsPlaying();
    if (checkPlaying && soundBuffer && !playing)
        return LLONG_MIN;
    unsigned int cursor = 0;
    unsigned int unplayed = 0;
    long long played = 0;
    if (soundBuffer && soundBuffer->GetPlayPosition(&cursor, &unplayed) == 0 && (!checkPlaying || playing) &&
        bytesPerSecond > 0) {
        // The half under the cursor maps bytes to provider time, unless it
        // is being refilled right now. What the device took and has not
        // played out yet is not heard yet.
        const unsigned int half = cursor < bufferBytes / 2 ? 0 : 1;
        const long long offset =
            (static_cast<long long>(cursor - half * (bufferBytes / 2)) - unplayed) * 1000000 / bytesPerSecond;
        played = fillingHalf == half ? lastPlayTime : offset + halfStart[half];
    }
    played = std::max(played, 0LL);
    previousPlayTime = lastPlayTime;
    lastPlayTime = played;
    return played;
}

}  // namespace Korvel::Player
