#include "interface/Effect/FrameConceal.h"

#include "interface/Effect/FuzzyCompare.h"
#include "interface/Serialize/Walkers.h"

#include <QtGui/QTransform>

namespace Effect {

using Serialize::Name;

template <class Archive>
void FrameConceal::InteractionWithArchive(Archive& archive) {
    archive & method & shape & Name{"transform"} & transform & opacity & smoothness & Name{"outline"} & outline;
}

SERIALIZE_DEFINE(FrameConceal, "Effect::FrameConceal")

FrameConceal::FrameConceal() {
    transform.m11 = 0.5;
    transform.m22 = 0.5;
}

bool FrameConceal::operator==(const FrameConceal& other) const {
    if (this == &other)
        return true;
    return method == other.method && shape == other.shape &&
           transform.toQTransform() == other.transform.toQTransform() && outline == other.outline &&
           fuzzyEqual(opacity, other.opacity) && fuzzyEqual(smoothness, other.smoothness);
}

}  // namespace Effect
