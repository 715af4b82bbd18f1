#include "engine/core/Statistics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvel::Core {

Property MakeStatistics(const std::string& name, long long time, unsigned long long count) {
    constexpr auto top = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    Property statistics(name);
    statistics["Time"].SetInt64(time);
    statistics["Count"].SetInt64(static_cast<std::int64_t>(std::min(count, top)));
    return statistics;
}

}  // namespace Korvel::Core
