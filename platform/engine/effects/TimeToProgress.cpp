#include "engine/effects/TimeToProgress.h"

#include <utility>

namespace Korvel::Proc {

TimeToProgress::TimeToProgress(long long start, long long end, Function function)
    : start_(start), end_(end), function_(std::move(function)) {}

double TimeToProgress::Linear(long long time, long long start, long long end) {
    if (end == start)
        return 0.0;
    return static_cast<double>(time - start) / static_cast<double>(end - start);
}

double TimeToProgress::Progress(long long time) const { return function_ ? function_(time, start_, end_) : 1.0; }

}  // namespace Korvel::Proc
