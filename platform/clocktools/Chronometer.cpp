#include "clocktools/Chronometer.h"

namespace Korvel::Time {

namespace {

long long now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

long long Chronometer::GetElapsed() const {
    const long long start = start_.load();
    return start < 0 ? 0 : now() - start;
}

void Chronometer::Start() { start_ = now(); }

std::shared_ptr<IChronometer> ClockFactory::CreateChronometer() { return std::make_shared<Chronometer>(); }

}  // namespace Korvel::Time
