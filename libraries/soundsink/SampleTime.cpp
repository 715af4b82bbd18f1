#include "soundsink/SampleTime.h"

namespace Korvel::Player {

long long SampleToTime(unsigned int samples, unsigned int rate) {
    return static_cast<long long>(static_cast<double>(samples) / rate * 1000000.0);
}

double SampleToTimeF(unsigned int samples, unsigned int rate) {
    return static_cast<double>(samples) * 1000000.0 / rate;
}

}  // namespace Korvel::Player
