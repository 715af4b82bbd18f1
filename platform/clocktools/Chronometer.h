#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace Korvel::Time {

// Elapsed time of one activity, readable from any thread.
class IChronometer {
public:
    virtual ~IChronometer() = default;
    // Microseconds since Start(); 0 before it.
    virtual long long GetElapsed() const = 0;
    virtual void Start() = 0;
};

// A chronometer on the monotonic clock.
class Chronometer final : public IChronometer {
public:
    long long GetElapsed() const override;
    void Start() override;

private:
    std::atomic<long long> start_{-1};
};

class ClockFactory {
public:
    static std::shared_ptr<IChronometer> CreateChronometer();
};

}  // namespace Korvel::Time
