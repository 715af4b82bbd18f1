// The sound the player plays, written by SDL's disk driver in place of a
// sound card: a clip's sound goes on after a 59.94 fps clip, whose length
// in milliseconds puts the next clip between two samples.
#include "MainWindowFixture.h"

#include <view/Player/PlayerControlPanel.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>

#include <EventLoop.h>
#include <FlashBeep.h>
#include <MediaFixtures.h>

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

class PlayerSoundTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Before the player's audio device starts.
        tapped = sandbox.makeFolder(QStringLiteral("tap")).toStdString() + "/played.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", tapped.c_str(), 1);
        MainWindowFixture::SetUp();
    }

    void TearDown() override {
        MainWindowFixture::TearDown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The magnitudes of the first channel of the stereo sound written: 32-bit
    // float when every value reads as a sample, else 16-bit.
    std::vector<double> played() const {
        const std::string bytes = Korvel::Test::ReadBytes(tapped);
        std::vector<double> floats;
        bool plausible = bytes.size() >= 8;
        for (std::size_t at = 0; plausible && at + 8 <= bytes.size(); at += 8) {
            float value;
            std::memcpy(&value, bytes.data() + at, sizeof value);
            plausible = std::isfinite(value) && std::abs(value) <= 1.5f;
            floats.push_back(std::abs(value));
        }
        if (plausible)
            return floats;
        std::vector<double> shorts;
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            std::int16_t value;
            std::memcpy(&value, bytes.data() + at, sizeof value);
            shorts.push_back(std::abs(value / 32768.0));
        }
        return shorts;
    }

    std::string tapped;
};

TEST_F(PlayerSoundTest, TheNextClipIsHeardAfterA5994Clip) {
    addClip(QString::fromStdString(Korvel::Test::FlashBeepClip("60000/1001", 20)));
    addClip(QString::fromStdString(Korvel::Test::FlashBeepClip("30", 4)));
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const Composition::Object* composition = timeline()->composition;
        return composition && composition->range && composition->range->to - composition->range->from > 23900;
    }));
    // From before the second clip, which starts at 20.004 s with a beep,
    // beeping again a second later.
    seek(19600);
    auto* panel = child<PlayerControlPanel>("playerControlPanel");
    auto* play = panel->findChild<QToolButton*>(QStringLiteral("playButton"));
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return timeline()->composition->marker->position > 21300; }, std::chrono::seconds(30)));
    QTest::mouseClick(play, Qt::LeftButton);
    TestSupport::settle();

    // Beeps: loud after a quiet stretch.
    const std::vector<double> sound = played();
    int beeps = 0;
    std::size_t quiet = 100000;
    for (const double value : sound) {
        if (value > 0.09) {
            if (quiet > 10000)
                ++beeps;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    EXPECT_GE(beeps, 2) << "of " << sound.size() << " samples played";
}

}  // namespace
}  // namespace MainWindowTests
