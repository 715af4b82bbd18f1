#include "interface/Animation/Item.h"

#include "interface/Envelope/Transformation.h"
#include "interface/Envelope/Volume.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Transformation/Object.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Animation {

using Serialize::Name;

template <class Trait, class Interpolator>
template <class Archive>
void Item<Trait, Interpolator>::InteractionWithArchive(Archive& archive) {
    archive & Name{"defaultValue"} & defaultValue & Name{"keyValues"} & keyValues_;
}

template <class Trait, class Interpolator>
const char* Item<Trait, Interpolator>::NameInArchive() {
    if constexpr (std::is_same_v<ValueType, double>) {
        return "VolumeEnvelope";
    } else {
        static_assert(std::is_same_v<ValueType, Transformation::Object>);
        return "TransformationEnvelope";
    }
}

SERIALIZE_DEFINE_TEMPLATE((template <class Trait, class Interpolator>), (Item<Trait, Interpolator>))

namespace {

// The order of keys by step, made total: a NaN step goes after every number.
// Sorting by the plain step comparison with a NaN among the steps would
// break the sort's ordering rule and let it run out of the list.
struct StepOrder {
    template <class Key>
    bool operator()(const Key& a, const Key& b) const {
        return !std::isnan(a.step) && (std::isnan(b.step) || a.step < b.step);
    }
};

}  // namespace

template <class Trait, class Interpolator>
void Item<Trait, Interpolator>::addKeyValue(const Key& key) {
    keyValues_.insert(std::lower_bound(keyValues_.begin(), keyValues_.end(), key, StepOrder()), key);
}

template <class Trait, class Interpolator>
void Item<Trait, Interpolator>::replaceKeyValue(std::size_t index, const Key& key) {
    if (index >= keyValues_.size())
        return;
    keyValues_[index].step = key.step;
    keyValues_[index].value = key.value;
    std::sort(keyValues_.begin(), keyValues_.end(), StepOrder());
}

template <class Trait, class Interpolator>
typename Item<Trait, Interpolator>::Key Item<Trait, Interpolator>::removeKeyValue(std::size_t index) {
    if (index >= keyValues_.size())
        return Key();
    Key removed(keyValues_[index]);
    keyValues_.erase(keyValues_.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

template <class Trait, class Interpolator>
bool Item<Trait, Interpolator>::operator==(const Item& other) const {
    return defaultValue == other.defaultValue && keyValues_ == other.keyValues_;
}

template class Item<ValueTypeTrait<double>, ValueTypeInterpolator<double>>;
template class Item<ValueTypeTrait<Transformation::Object>, Envelope::TransformationInterpolator>;

}  // namespace Animation
