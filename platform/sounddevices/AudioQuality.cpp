#include "sounddevices/AudioQuality.h"

namespace Korvel::AudIO {

CaptureFormat FormatOfQuality(int quality) {
    static const int rates[] = {11025, 22050, 44100, 48000};
    if (quality < 0 || quality > 7)
        quality = 5;
    return CaptureFormat{rates[quality / 2], quality % 2 + 1};
}

}  // namespace Korvel::AudIO
