#include "logic/Composition/GapIndex.h"

#include <algorithm>

namespace Composition {

namespace icl = boost::icl;

namespace {

icl::discrete_interval<long long> span(long long from, long long to) {
    return icl::interval<long long>::right_open(from, to);
}

template <class C>
void eraseOne(C& container, long long value) {
    const auto found = container.find(value);
    if (found != container.end())
        container.erase(found);
}

}  // namespace

void GapIndex::add(long long from, long long to) {
    starts_.insert(from);
    if (to <= from) {
        points_.insert(from);
        return;
    }
    counts_ += std::make_pair(span(from, to), 1);
    covered_ += span(from, to);
}

void GapIndex::remove(long long from, long long to) {
    eraseOne(starts_, from);
    if (to <= from) {
        eraseOne(points_, from);
        return;
    }
    counts_ -= std::make_pair(span(from, to), 1);
    // What other clips still cover of the span stays covered.
    covered_ -= span(from, to);
    const auto still = counts_.equal_range(span(from, to));
    for (auto it = still.first; it != still.second; ++it)
        covered_ += span(std::max(from, icl::first(it->first)), std::min(to, icl::last_next(it->first)));
}

std::vector<std::pair<long long, long long>> GapIndex::gaps(long long end) const {
    std::vector<std::pair<long long, long long>> result;
    const long long bound = starts_.empty() ? end : std::max(end, *starts_.rbegin());
    long long position = 0;
    for (const auto& stretch : covered_) {
        if (position >= bound)
            break;
        const long long first = icl::first(stretch);
        const long long last = icl::last_next(stretch);
        if (last <= position)
            continue;
        if (first > position)
            split(position, std::min(first, bound), result);
        position = std::max(position, last);
    }
    if (position < bound)
        split(position, bound, result);
    return result;
}

void GapIndex::split(long long first, long long last, std::vector<std::pair<long long, long long>>& into) const {
    for (auto point = points_.upper_bound(first); point != points_.end() && *point < last; ++point) {
        if (*point == first)
            continue;
        into.emplace_back(first, *point);
        first = *point;
    }
    into.emplace_back(first, last);
}

}  // namespace Composition
