#include "logic/Slideshow/BeatCuts.h"

#include <algorithm>

namespace Slideshow::BeatCuts {

std::map<long long, double> placed(const std::map<long long, double>& beats, long long from, long long to,
                                   long long at) {
    std::map<long long, double> moved;
    const long long shift = (at - from) * 1000;
    for (auto beat = beats.lower_bound(from * 1000); beat != beats.end() && beat->first < to * 1000; ++beat)
        moved.emplace(beat->first + shift, beat->second);
    return moved;
}

std::set<long long> thin(const std::set<long long>& times, long long minimum) {
    std::set<long long> kept;
    // A step of at least 1 keeps every time when there is no minimum.
    const long long step = std::max(minimum, 1LL);
    for (auto next = times.begin(); next != times.end(); next = times.lower_bound(*next + step))
        kept.insert(*next);
    return kept;
}

}  // namespace Slideshow::BeatCuts
