#include "interface/Types/Transform.h"

#include "interface/Serialize/Walkers.h"

#include <QtGui/QTransform>

namespace Types {

using Serialize::Name;

template <class Archive>
void Transform::InteractionWithArchive(Archive& archive) {
    archive & Name{"m11"} & m11 & Name{"m12"} & m12 & Name{"m13"} & m13;
    archive & Name{"m21"} & m21 & Name{"m22"} & m22 & Name{"m23"} & m23;
    archive & Name{"m31"} & m31 & Name{"m32"} & m32 & Name{"m33"} & m33;
}

SERIALIZE_DEFINE(Transform, "Types::Transform")

Transform Transform::fromQTransform(const QTransform& t) {
    Transform result;
    result.m11 = t.m11();
    result.m12 = t.m12();
    result.m13 = t.m13();
    result.m21 = t.m21();
    result.m22 = t.m22();
    result.m23 = t.m23();
    result.m31 = t.m31();
    result.m32 = t.m32();
    result.m33 = t.m33();
    return result;
}

QTransform Transform::toQTransform() const {
    return QTransform(m11, m12, m13, m21, m22, m23, m31, m32, m33);
}

}  // namespace Types
