#include <soundsink/SoundRing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Korvel::Player::SoundRing;

constexpr unsigned int RING = 4096;
constexpr unsigned int BYTES_PER_SECOND = 192000;  // 48 kHz stereo 16-bit
constexpr std::uint8_t SOUND = 0x11;
constexpr std::uint8_t GARBAGE = 0xA5;

// A ring of 16-bit sound whose every byte is SOUND, with `filled` bytes
// written from the cursor at `cursor`.
struct FilledRing {
    FilledRing(unsigned int cursor, int filled) : ring(RING, AUDIO_S16LSB, BYTES_PER_SECOND) {
        std::memset(ring.at(0, RING), SOUND, RING);
        ring.moveCursor(cursor);
        ring.filled() += filled;
    }
    SoundRing ring;
};

// A request is answered with what is filled from the cursor, in whole
// pieces up to the ring's end, and silence for every byte not written,
// whatever its length: SDL does not clear the stream it hands over.
TEST(SoundRingTest, FillsSilenceForWhatItDoesNotWrite) {
    const struct {
        const char* name;
        unsigned int cursor;
        int filled;
        int request;
        int written;  // bytes of sound at the start of the stream
        unsigned int cursorAfter;
    } cases[] = {
        {"short, all filled", 0, 2048, 1024, 1024, 1024},
        {"short, not filled far enough", 0, 512, 1024, 0, 0},
        {"short, across the end, the second piece not filled", RING - 512, 600, 1024, 512, 0},
        {"short, across the end, both pieces filled", RING - 512, 1024, 1024, 1024, 512},
        {"as long as the ring, all filled", 0, RING, RING, RING, 0},
        {"longer than the ring, all filled", 0, RING, 3 * RING, RING, 0},
        {"longer than the ring, from its middle", 1024, RING, 3 * RING, RING - 1024, 0},
        {"longer than the ring, not filled to its end", 0, 2048, 2 * RING, 0, 0},
        {"longer than the ring, nothing filled", 0, 0, 2 * RING, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FilledRing filled(c.cursor, c.filled);
        std::vector<std::uint8_t> stream(static_cast<std::size_t>(c.request), GARBAGE);
        filled.ring.Play(stream.data(), c.request, 0);
        int sound = 0;
        while (sound < c.request && stream[sound] == SOUND)
            ++sound;
        EXPECT_EQ(sound, c.written);
        for (int i = c.written; i < c.request; ++i) {
            if (stream[i] != 0) {
                ADD_FAILURE() << "byte " << i << " is not silent";
                break;
            }
        }
        EXPECT_EQ(filled.ring.cursor(), c.cursorAfter);
        EXPECT_EQ(filled.ring.filled().load(), c.filled - c.written);
    }
}

// The device plays what it took from the moment it took it, so that much
// of it is still to be heard until its time has passed.
TEST(SoundRingTest, TellsWhatOfTheLastTakeIsNotPlayedYet) {
    FilledRing filled(0, RING);
    std::vector<std::uint8_t> stream(1920);
    filled.ring.Play(stream.data(), 1920, 1000000);  // 10 ms of sound
    const struct {
        long long now;
        unsigned int unplayed;
    } cases[] = {{1000000, 1920}, {1005000, 960}, {1010000, 0}, {1050000, 0}, {900000, 1920}};
    for (const auto& c : cases) {
        unsigned int cursor = 0;
        unsigned int unplayed = 1;
        filled.ring.Position(c.now, &cursor, &unplayed);
        EXPECT_EQ(cursor, 1920u);
        EXPECT_EQ(unplayed, c.unplayed) << "at " << c.now;
    }
    filled.ring.moveCursor(0);
    unsigned int cursor = 1;
    unsigned int unplayed = 1;
    filled.ring.Position(1000000, &cursor, &unplayed);
    EXPECT_EQ(unplayed, 0u) << "a moved cursor has taken nothing";
}

}  // namespace
