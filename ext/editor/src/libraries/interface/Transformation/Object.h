#pragma once

#include <interface/Serialize/Declare.h>
#include <interface/Types/Transform.h>

namespace Transformation {

// The keyframe value of a clip's transformation: a matrix and an opacity
// in percent.
class Object : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Object)

public:
    // Matrices compare element by element relatively to 1e-12 (a zero is
    // equal only to an exact zero); opacities exactly; ids do not count.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    Types::Transform matrix;
    int opacity = 100;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transformation
