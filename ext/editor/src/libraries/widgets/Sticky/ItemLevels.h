#pragma once

#include <QtCore/QHash>

#include <map>
#include <optional>

class QGraphicsItem;

// The level of each item of a multi-level line, with how many items each
// level holds, so that the occupied levels are known without a walk over
// the items.
class ItemLevels {
public:
    std::optional<int> find(QGraphicsItem* item) const;
    int value(QGraphicsItem* item, int fallback = 0) const;
    void set(QGraphicsItem* item, int level);
    void remove(QGraphicsItem* item);
    // Drops every item for which `keep` is false.
    template <class Keep>
    void retain(Keep const& keep) {
        for (auto it = levels_.begin(); it != levels_.end();) {
            if (keep(it.key())) {
                ++it;
                continue;
            }
            release(it.value());
            it = levels_.erase(it);
        }
    }

    bool isEmpty() const { return levels_.isEmpty(); }
    int size() const { return static_cast<int>(levels_.size()); }
    // The occupied levels, lowest first, with their item counts.
    std::map<int, int> const& occupied() const { return counts_; }

private:
    void release(int level);

    QHash<QGraphicsItem*, int> levels_;
    std::map<int, int> counts_;
};
