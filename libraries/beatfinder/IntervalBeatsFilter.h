#pragma once

#include <beatfinder/IBeatsFilter.h>

namespace Korvel::Proc::BeatDetection {

// Thins a beat map so that the beats kept lie at least one interval apart,
// keeping the strongest beat of each interval (the earliest of equals), and
// then fills long gaps with beats of strength 1.0: between two kept beats d
// apart, floor(d / interval) - 1 evenly spaced beats, so that every beat of
// the result is still at least one interval from the next. Stateless.
class BEATFINDER_EXPORT IntervalBeatsFilter : public IBeatsFilter {
public:
    // Microseconds; throws std::invalid_argument "IntervalBeatsFilter" when
    // not above 0.
    explicit IntervalBeatsFilter(long long interval);
    void setInterval(long long interval);
    long long interval() const { return interval_; }

    std::map<long long, double> Filtrate(const std::map<long long, double>& beats) override;

private:
    long long interval_;
};

}  // namespace Korvel::Proc::BeatDetection
