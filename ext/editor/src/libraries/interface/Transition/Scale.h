#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B scales in, or A scales out.
class Scale : public Transition::Object {
    SERIALIZE_DECLARE(Scale)

public:
    Scale();

    bool operator==(const Scale& other) const;
    bool operator!=(const Scale& other) const { return !(*this == other); }

    int mode = 0;  // 0 in, 1 out

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
