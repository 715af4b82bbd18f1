#pragma once

#include <sounddevices/InputBackend.h>

namespace Korvel::AudIO {

// The capture format of a quality index 0 to 7 (11.025, 22.05, 44.1, 48 kHz,
// each mono then stereo); any other index gives that of 5.
CaptureFormat FormatOfQuality(int quality);

}  // namespace Korvel::AudIO
