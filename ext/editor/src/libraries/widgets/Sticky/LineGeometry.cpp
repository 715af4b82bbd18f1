#include "widgets/Sticky/LineGeometry.h"

#include <cmath>

namespace {

std::pair<qreal, qreal> byDistance(qreal vertical) {
    return {std::abs(vertical), vertical};
}

template <class Set>
void eraseOne(Set& set, typename Set::key_type const& key) {
    auto const found = set.find(key);
    if (found != set.end())
        set.erase(found);
}

}  // namespace

void LineGeometry::set(QGraphicsItem* item, Extent const& extent) {
    remove(item);
    extents_.insert(item, extent);
    rights_.insert(extent.right);
    verticals_.insert(byDistance(extent.vertical));
    reaches_.insert(extent.reach);
}

void LineGeometry::remove(QGraphicsItem* item) {
    auto const found = extents_.find(item);
    if (found == extents_.end())
        return;
    eraseOne(rights_, found->right);
    eraseOne(verticals_, byDistance(found->vertical));
    eraseOne(reaches_, found->reach);
    extents_.erase(found);
}

void LineGeometry::clear() {
    extents_.clear();
    rights_.clear();
    verticals_.clear();
    reaches_.clear();
}

std::optional<qreal> LineGeometry::furthestRight() const {
    if (rights_.empty())
        return std::nullopt;
    return *rights_.rbegin();
}

std::optional<qreal> LineGeometry::furthestVertical() const {
    if (verticals_.empty())
        return std::nullopt;
    return verticals_.rbegin()->second;
}

std::optional<qreal> LineGeometry::widestReach() const {
    if (reaches_.empty())
        return std::nullopt;
    return *reaches_.rbegin();
}
