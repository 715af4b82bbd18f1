#include "view/Timeline/ItemSpanIndex.h"

#include <cmath>

namespace {

// The least k with 2^k >= width, 0 for widths up to 1.
int levelOf(qreal width) {
    if (!(width > 1))
        return 0;
    int exponent = 0;
    const qreal mantissa = std::frexp(width, &exponent);  // width = mantissa * 2^exponent, mantissa in [0.5, 1)
    return mantissa == 0.5 ? exponent - 1 : exponent;
}

}  // namespace

void ItemSpanIndex::place(QGraphicsItem* item, qreal left, qreal right) {
    remove(item);
    const int level = levelOf(right - left);
    const auto at = levels[level].insert({left, Kept{item, right}});
    places.insert(item, Place{level, at});
}

void ItemSpanIndex::remove(QGraphicsItem* item) {
    const auto found = places.find(item);
    if (found == places.end())
        return;
    const auto level = levels.find(found->level);
    level->second.erase(found->at);
    if (level->second.empty())
        levels.erase(level);
    places.erase(found);
}

QVector<QGraphicsItem*> ItemSpanIndex::across(qreal left, qreal right) const {
    QVector<QGraphicsItem*> found;
    for (const auto& [level, starts] : levels) {
        const qreal widest = std::ldexp(1.0, level);
        for (auto it = starts.lower_bound(left - widest); it != starts.end() && it->first <= right; ++it)
            if (it->second.right >= left)
                found.push_back(it->second.item);
    }
    return found;
}
