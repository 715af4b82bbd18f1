#pragma once

#include <interface/Serialize/Declare.h>

class QTransform;

namespace Types {

// A 3x3 transform matrix; the identity by default. m31 and m32 are the
// horizontal and vertical translation.
class Transform : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Transform)

public:
    static Transform fromQTransform(const QTransform& transform);
    QTransform toQTransform() const;

    double m11 = 1, m12 = 0, m13 = 0;
    double m21 = 0, m22 = 1, m23 = 0;
    double m31 = 0, m32 = 0, m33 = 1;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Types
