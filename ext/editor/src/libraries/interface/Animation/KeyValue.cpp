#include "interface/Animation/KeyValue.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transformation/Object.h"

#include <type_traits>

namespace Animation {

using Serialize::Name;

template <class T>
template <class Archive>
void KeyValue<T>::InteractionWithArchive(Archive& archive) {
    archive & Name{"step"} & step & Name{"value"} & value;
}

template <class T>
const char* KeyValue<T>::NameInArchive() {
    if constexpr (std::is_same_v<T, double>) {
        return "AnimationDoubleKeyValue";
    } else {
        static_assert(std::is_same_v<T, Transformation::Object>);
        return "AnimationTransformationKeyValue";
    }
}

SERIALIZE_DEFINE_TEMPLATE((template <class T>), (KeyValue<T>))

template <class T>
bool KeyValue<T>::operator==(const KeyValue& other) const {
    return step == other.step && value == other.value;
}

template class KeyValue<double>;
template class KeyValue<Transformation::Object>;

}  // namespace Animation
