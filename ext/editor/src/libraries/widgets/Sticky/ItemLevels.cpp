#include "widgets/Sticky/ItemLevels.h"

std::optional<int> ItemLevels::find(QGraphicsItem* item) const {
    auto const found = levels_.constFind(item);
    if (found == levels_.cend())
        return std::nullopt;
    return found.value();
}

int ItemLevels::value(QGraphicsItem* item, int fallback) const {
    return levels_.value(item, fallback);
}

void ItemLevels::set(QGraphicsItem* item, int level) {
    auto found = levels_.find(item);
    if (found == levels_.end()) {
        levels_.insert(item, level);
    } else {
        if (found.value() == level)
            return;
        release(found.value());
        found.value() = level;
    }
    ++counts_[level];
}

void ItemLevels::remove(QGraphicsItem* item) {
    auto found = levels_.find(item);
    if (found == levels_.end())
        return;
    release(found.value());
    levels_.erase(found);
}

void ItemLevels::release(int level) {
    auto count = counts_.find(level);
    if (--count->second == 0)
        counts_.erase(count);
}
