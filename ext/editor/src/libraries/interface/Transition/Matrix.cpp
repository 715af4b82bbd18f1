#include "interface/Transition/Matrix.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Matrix::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"blockCount"} & blockCount & Name{"smoothness"} &
        smoothness;
}

SERIALIZE_DEFINE(Matrix, "Transition::Matrix")

Matrix::Matrix() : Transition::Object(Id::Matrix) {}

bool Matrix::operator==(const Matrix& other) const {
    return Object::operator==(other) &&
           std::tie(blockCount, smoothness) == std::tie(other.blockCount, other.smoothness);
}

}  // namespace Transition
