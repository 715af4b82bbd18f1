#include "soundsink/SoundRing.h"

#include <algorithm>
#include <cstring>

namespace Korvel::Player {

SoundRing::SoundRing(unsigned int bytes, SDL_AudioFormat format, unsigned int bytesPerSecond)
    : ring_(bytes, 0), format_(format), bytesPerSecond_(bytesPerSecond) {}

bool SoundRing::moveCursor(unsigned int byte) {
    if (byte >= ring_.size())
        return false;
    ++takeCount_;
    cursor_ = byte;
    taken_ = 0;
    ++takeCount_;
    filled_ = 0;
    return true;
}

std::uint8_t* SoundRing::at(unsigned int offset, unsigned int bytes) {
    if (static_cast<std::size_t>(offset) + bytes > ring_.size())
        return nullptr;
    return ring_.data() + offset;
}

void SoundRing::Play(std::uint8_t* stream, int len, long long nowUs) {
    std::memset(stream, 0, static_cast<std::size_t>(len));
    const int size = static_cast<int>(ring_.size());
    ++takeCount_;
    int written = 0;
    while (written < len) {
        const int piece = Take(stream + written, std::min(len - written, size - static_cast<int>(cursor_.load())));
        if (piece == 0)
            break;
        written += piece;
    }
    taken_ = static_cast<unsigned int>(written);
    takenAt_ = nowUs;
    ++takeCount_;
}

int SoundRing::Take(std::uint8_t* stream, int len) {
    if (len <= 0 || filled_.load() < len)
        return 0;
    const unsigned int from = cursor_;
    SDL_MixAudioFormat(stream, ring_.data() + from, format_, static_cast<Uint32>(len), volume_);
    filled_ -= len;
    const unsigned int next = from + static_cast<unsigned int>(len);
    cursor_ = next >= ring_.size() ? 0 : next;
    return len;
}

void SoundRing::Position(long long nowUs, unsigned int* cursor, unsigned int* unplayed) const {
    unsigned int count;
    unsigned int taken;
    long long takenAt;
    do {
        count = takeCount_;
        *cursor = cursor_;
        taken = taken_;
        takenAt = takenAt_;
    } while ((count & 1) != 0 || count != takeCount_);
    // The device plays what it took from the time it took it on.
    const long long played = std::max(nowUs - takenAt, 0LL) * bytesPerSecond_ / 1000000;
    *unplayed = played >= taken ? 0 : taken - static_cast<unsigned int>(played);
}

}  // namespace Korvel::Player
