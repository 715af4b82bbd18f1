#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B appears in a growing or shrinking circle.
class Circle : public Transition::Object {
    SERIALIZE_DECLARE(Circle)

public:
    Circle();

    bool operator==(const Circle& other) const;
    bool operator!=(const Circle& other) const { return !(*this == other); }

    int direction = 0;  // 0 in, 1 out

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
