#pragma once

#include <beatfinder/BeatFinderExport.h>

#include <map>

namespace Korvel::Proc::BeatDetection {

// Makes a new beat map (beat time in microseconds to strength) of another.
class BEATFINDER_EXPORT IBeatsFilter {
public:
    virtual ~IBeatsFilter() = default;
    virtual std::map<long long, double> Filtrate(const std::map<long long, double>& beats) = 0;
};

}  // namespace Korvel::Proc::BeatDetection
