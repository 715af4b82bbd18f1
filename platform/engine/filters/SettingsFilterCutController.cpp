#include "engine/SettingsFilterCutController.h"

#include <algorithm>
#include <limits>

namespace Korvel::Proc {

SettingsFilterCutController::SettingsFilterCutController(long long start, long long end, long long value, bool flag) {
    intervals_.push_back({0, MAX_TIME, std::numeric_limits<long long>::min(), true});
    intervals_.push_back({start, end, value, flag});
    optimize();
}

void SettingsFilterCutController::AddInterval(const Interval& interval) {
    intervals_.push_back(interval);
    optimize();
}

void SettingsFilterCutController::optimize() {
    std::vector<long long> bounds;
    for (const Interval& interval : intervals_) {
        if (interval.start < interval.end) {
            bounds.push_back(interval.start);
            bounds.push_back(interval.end);
        }
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    optimized_.clear();
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        // The newest interval over this piece decides it.
        const auto owner = std::find_if(intervals_.rbegin(), intervals_.rend(), [&](const Interval& interval) {
            return interval.start <= bounds[i] && bounds[i + 1] <= interval.end;
        });
        if (owner == intervals_.rend())
            continue;
        if (!optimized_.empty() && optimized_.back().end == bounds[i] && optimized_.back().value == owner->value &&
            optimized_.back().flag == owner->flag) {
            optimized_.back().end = bounds[i + 1];
            continue;
        }
        optimized_.push_back({bounds[i], bounds[i + 1], owner->value, owner->flag});
    }
}

std::vector<SettingsFilterCutController::Part> SettingsFilterCutController::GetKeptParts() const {
    constexpr long long endless = std::numeric_limits<long long>::max();
    std::vector<Part> parts;
    const auto keep = [&](long long start, long long end) {
        start = std::max(0LL, start);
        if (start >= end)
            return;
        if (!parts.empty() && parts.back().end == start)
            parts.back().end = end;
        else
            parts.push_back({start, end});
    };
    long long covered = 0;
    for (const Interval& interval : optimized_) {
        keep(covered, interval.start);
        if (!interval.flag)
            keep(interval.start, interval.end);
        covered = std::max(covered, interval.end);
    }
    keep(covered, endless);
    return parts;
}

}  // namespace Korvel::Proc
