#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace Korvel::Player {

// The ring of PCM that a sound device plays. A filler writes into it and
// adds what it wrote to the filled count; the device takes from the cursor
// what is filled, whole pieces up to the ring's end at a time, and plays
// silence for the rest. Each take is recorded with the time it was made,
// so that the part of it the device has not yet played out is known.
class SoundRing {
public:
    SoundRing(unsigned int bytes, SDL_AudioFormat format, unsigned int bytesPerSecond);

    unsigned int size() const { return static_cast<unsigned int>(ring_.size()); }
    unsigned int cursor() const { return cursor_; }
    // Moves the cursor to `byte` (below the size) and drops what was filled
    // and what was taken; false beyond the ring.
    bool moveCursor(unsigned int byte);
    // SDL's mixing volume, 0 to 128.
    void setMixVolume(int volume) { volume_ = volume; }
    // The ring at `offset` for `bytes`, null beyond it.
    std::uint8_t* at(unsigned int offset, unsigned int bytes);
    std::atomic<int>& filled() { return filled_; }

    // Writes `len` bytes of sound into `stream` at `nowUs` (µs of a
    // monotonic clock): what is filled from the cursor, then silence.
    void Play(std::uint8_t* stream, int len, long long nowUs);
    // The cursor and how many of the bytes taken before it the device has
    // not played out at `nowUs`, read together.
    void Position(long long nowUs, unsigned int* cursor, unsigned int* unplayed) const;

private:
    // Copies `len` bytes from the cursor when that many are filled; the
    // bytes copied.
    int Take(std::uint8_t* stream, int len);

    std::vector<std::uint8_t> ring_;
    const SDL_AudioFormat format_;
    const unsigned int bytesPerSecond_;
    std::atomic<unsigned int> cursor_{0};  // read by the filler, moved by the device's thread
    std::atomic<int> volume_{SDL_MIX_MAXVOLUME};
    std::atomic<int> filled_{0};  // bytes written and not yet taken
    // The last take: its bytes and its time. Written by the device's thread
    // between two steps of takeCount_, which readers check to see the
    // cursor and the take as one.
    std::atomic<unsigned int> takeCount_{0};
    std::atomic<unsigned int> taken_{0};
    std::atomic<long long> takenAt_{0};
};

}  // namespace Korvel::Player
