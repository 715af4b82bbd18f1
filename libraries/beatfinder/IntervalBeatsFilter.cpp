#include "beatfinder/IntervalBeatsFilter.h"

#include <iterator>
#include <stdexcept>
#include <vector>

namespace Korvel::Proc::BeatDetection {

namespace {

long long checked(long long interval) {
    if (interval <= 0)
        throw std::invalid_argument("IntervalBeatsFilter");
    return interval;
}

}  // namespace

IntervalBeatsFilter::IntervalBeatsFilter(long long interval) : interval_(checked(interval)) {}

void IntervalBeatsFilter::setInterval(long long interval) { interval_ = checked(interval); }

std::map<long long, double> IntervalBeatsFilter::Filtrate(const std::map<long long, double>& beats) {
    std::map<long long, double> result;
    if (beats.empty())
        return result;
    const long long step = interval_;
    // Selection: the strongest beat of each window of one interval, the
    // next window starting one interval after the beat chosen.
    const long long last = beats.rbegin()->first;
    long long from = beats.begin()->first;
    for (;;) {
        const auto lo = beats.lower_bound(from);
        if (lo == beats.end())
            break;
        const auto hi = beats.lower_bound(from + step);
        auto chosen = lo;
        for (auto it = std::next(lo); it != hi && lo != hi; ++it)
            if (it->second > chosen->second)
                chosen = it;
        result.insert(*chosen);
        from = chosen->first + step;
        if (from > last)
            break;
    }
    // Filling: evenly spaced beats between kept beats at least two
    // intervals apart, each spacing at least one interval.
    std::vector<long long> kept;
    kept.reserve(result.size());
    for (const auto& beat : result)
        kept.push_back(beat.first);
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const long long gap = kept[i] - kept[i - 1];
        const long long parts = gap / step;
        for (long long k = 1; k < parts; ++k)
            result.emplace(kept[i - 1] + static_cast<long long>(static_cast<__int128>(k) * gap / parts), 1.0);
    }
    return result;
}

}  // namespace Korvel::Proc::BeatDetection
