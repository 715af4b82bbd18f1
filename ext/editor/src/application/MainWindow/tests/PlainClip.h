#pragma once

// A clip of one plain colour, 320x180 H.264 at 30 fps, for tests that tell
// the player's picture from what is drawn over it.

#include <MediaFixtures.h>

#include <QtCore/QString>

#include <string>

namespace MainWindowTests {

// `colour` as ffmpeg names it ("red", "0x808080") for `seconds`.
inline QString plainClip(const std::string& colour, int seconds) {
    const std::string length = std::to_string(seconds);
    return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(
        "plain_" + colour + "_320x180_" + length + "s.mp4",
        {"-f", "lavfi", "-i", "color=c=" + colour + ":s=320x180:r=30:d=" + length, "-c:v", "libx264", "-preset",
         "veryfast", "-pix_fmt", "yuv420p"}));
}

}  // namespace MainWindowTests
