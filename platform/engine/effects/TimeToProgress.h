#pragma once

#include <functional>

namespace Korvel::Proc {

// Maps the time of a frame to the progress of an effect: a range [start,
// end] in microseconds and a function of (time, start, end). Without a
// function the progress is 1.0 at every time.
class TimeToProgress {
public:
    using Function = std::function<double(long long time, long long start, long long end)>;

    TimeToProgress() = default;
    TimeToProgress(long long start, long long end, Function function);

    // (time - start) / (end - start) in double; 0 for an empty range.
    static double Linear(long long time, long long start, long long end);

    double Progress(long long time) const;

    long long GetStart() const { return start_; }
    long long GetEnd() const { return end_; }

private:
    long long start_ = 0;
    long long end_ = 0;
    Function function_;
};

}  // namespace Korvel::Proc
