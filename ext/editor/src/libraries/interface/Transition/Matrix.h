#pragma once

#include <interface/Transition/Object.h>

namespace Transition {

// B appears block by block.
class Matrix : public Transition::Object {
    SERIALIZE_DECLARE(Matrix)

public:
    Matrix();

    bool operator==(const Matrix& other) const;
    bool operator!=(const Matrix& other) const { return !(*this == other); }

    unsigned int blockCount = 0u;  // blocks across
    unsigned int smoothness = 0u;  // softness of each block

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Transition
