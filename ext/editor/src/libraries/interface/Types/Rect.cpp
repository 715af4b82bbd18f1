#include "interface/Types/Rect.h"

#include "interface/Serialize/Walkers.h"

#include <QtCore/QtGlobal>

namespace Types {

using Serialize::Name;

template <class Archive>
void Rect::InteractionWithArchive(Archive& archive) {
    archive & Name{"top"} & top & Name{"left"} & left & Name{"bottom"} & bottom & Name{"right"} & right;
}

SERIALIZE_DEFINE(Rect, "Types::Rect")

namespace {

bool sameEdge(double a, double b) {
    if (qFuzzyIsNull(a) && qFuzzyIsNull(b))
        return true;
    return qFuzzyCompare(a, b);
}

}  // namespace

bool operator==(const Rect& a, const Rect& b) {
    if (&a == &b)
        return true;
    return sameEdge(a.left, b.left) && sameEdge(a.top, b.top) && sameEdge(a.right, b.right) &&
           sameEdge(a.bottom, b.bottom);
}

}  // namespace Types
