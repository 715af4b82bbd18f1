#pragma once

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>

namespace Korvel::Player {

class IAudioRendererObserver;

// The layout of the samples a sound buffer plays.
struct WaveFormat {
    std::uint32_t sampleFormat = 0;  // an engine SampleFormats code (packed formats only)
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t bytesPerSecond = 0;  // blockAlign * samplesPerSecond
    std::uint16_t blockAlign = 0;  // channels * bitsPerSample / 8
    std::uint16_t bitsPerSample = 0;
    std::uint32_t extra = 0;
};

struct SoundBufferDesc {
    std::uint32_t flags = 1;
    std::uint32_t bufferBytes = 0;
    const WaveFormat* format = nullptr;
};

// A ring of PCM that a sound device plays from its cursor. Results are 0
// for success.
class ISoundBuffer : public virtual Korvel::IRefCountable {
public:
    // Moves the cursor to `byte` (below the size); what was filled is dropped.
    virtual int SetCurrentPosition(unsigned int byte) = 0;
    // 0 to 100.
    virtual int SetVolume(int volume) = 0;
    virtual int Play(unsigned int flags) = 0;
    virtual int Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual int GetCurrentPosition(unsigned int* byte) const = 0;
    // The cursor and, read with it, how many of the bytes the device took
    // before the cursor it has not played out yet (none while stopped).
    virtual int GetPlayPosition(unsigned int* byte, unsigned int* unplayed) const = 0;
    // The ring at `offset` for writing `bytes`, and the count of filled
    // bytes to which the writer adds what it wrote.
    virtual int Lock(unsigned int offset, unsigned int bytes, void** data, unsigned int* length,
                     std::atomic<int>** filled) = 0;
    virtual int Unlock(void* data, unsigned int length) = 0;
    // The next callback of the device reports to the observer again.
    virtual void ReadyForUse() = 0;

protected:
    ~ISoundBuffer() override = default;
};

// Makes sound buffers, each on a sound device of its own.
class ISoundLib : public virtual Korvel::IRefCountable {
public:
    virtual int SetCooperativeLevel(void* window, unsigned int level) = 0;
    // Null when the device cannot be opened for the format.
    virtual boost::intrusive_ptr<ISoundBuffer> CreateSoundBuffer(const SoundBufferDesc* desc,
                                                                 IAudioRendererObserver* observer) = 0;

protected:
    ~ISoundLib() override = default;
};

boost::intrusive_ptr<ISoundLib> CreateSoundLib();

}  // namespace Korvel::Player
