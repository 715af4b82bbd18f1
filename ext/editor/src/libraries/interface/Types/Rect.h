#pragma once

#include <interface/Serialize/Declare.h>

namespace Types {

// A rectangle by its edge coordinates.
class Rect : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Rect)

public:
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

// Edges compare within 1e-12 of zero, or relatively to 1e-12; ids do not count.
bool operator==(const Rect& a, const Rect& b);
inline bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

}  // namespace Types
