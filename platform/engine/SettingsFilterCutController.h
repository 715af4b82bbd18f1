#pragma once

#include <engine/Settings.h>

#include <vector>

namespace Korvel::Proc {

// The parts of a stream that a cut controller keeps, as a list of source
// intervals (microseconds). An interval with the flag set cuts its time out,
// one without keeps it; a later interval overrides earlier ones where they
// overlap, and time that no interval covers is kept. The kept parts follow
// each other in the output from time 0. The value travels with its interval;
// the cut controller does not use it.
class SettingsFilterCutController : public SettingsOf<SettingsFilterCutController> {
public:
    static constexpr const char* CLASS_ID = "SettingsFilterCutController";
    // The end of the interval that cuts out everything before the kept part.
    static constexpr long long MAX_TIME = 2592000000000LL;

    struct Interval {
        long long start;
        long long end;
        long long value;
        bool flag;

        bool operator==(const Interval& other) const {
            return start == other.start && end == other.end && value == other.value && flag == other.flag;
        }
    };

    // Keeps everything.
    SettingsFilterCutController() = default;
    // Keeps only [start, end): cuts out [0, MAX_TIME) with the smallest 64-bit
    // value, then keeps [start, end) with `value` and `flag`.
    SettingsFilterCutController(long long start, long long end, long long value, bool flag);

    // Adds an interval over the earlier ones; an empty one changes nothing.
    void AddInterval(const Interval& interval);
    // The intervals as added, oldest first.
    const std::vector<Interval>& GetIntervals() const { return intervals_; }
    // Disjoint intervals in time order giving the same cut, neighbours of
    // equal value and flag joined.
    std::vector<Interval> GetOptimizedIntervals() const { return optimized_; }

    // The kept parts in time order, as [start, end) pairs; the last may end
    // at MAX_TIME or later, meaning the end of the source.
    struct Part {
        long long start;
        long long end;

        bool operator==(const Part& other) const { return start == other.start && end == other.end; }
    };
    std::vector<Part> GetKeptParts() const;

private:
    void optimize();

    std::vector<Interval> intervals_;
    std::vector<Interval> optimized_;
};

}  // namespace Korvel::Proc
