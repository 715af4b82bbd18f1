#include "interface/Transformation/Object.h"

#include "interface/Serialize/Walkers.h"

#include <QtGui/QTransform>

namespace Transformation {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    archive & Name{"matrix"} & matrix & Name{"opacity"} & opacity;
}

SERIALIZE_DEFINE(Object, "Transformation::Object")

bool Object::operator==(const Object& other) const {
    return qFuzzyCompare(matrix.toQTransform(), other.matrix.toQTransform()) && opacity == other.opacity;
}

}  // namespace Transformation
