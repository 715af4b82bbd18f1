#include "interface/Animation/Item.h"

#include "interface/Animation/ValueTypeInterpolator.h"
#include "interface/Envelope/Transformation.h"
#include "interface/Envelope/TransformationInterpolator.h"
#include "interface/Envelope/Volume.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Transformation/Object.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// The order of steps, made total: a NaN step goes after every number.
// Sorting by the plain step comparison with a NaN among the steps would
// break the sort's ordering rule and let it run out of the list.
bool stepBefore(double a, double b) {
    return !std::isnan(a) && (std::isnan(b) || a < b);
}

struct StepOrder {
    template <class Key>
    bool operator()(const Key& a, const Key& b) const {
        return stepBefore(a.step, b.step);
    }
    template <class Key>
    bool operator()(const Key& a, double step) const {
        return stepBefore(a.step, step);
    }
};

// A step closer than this below a key counts as lying at the key.
constexpr double kAtKey = 10 * std::numeric_limits<double>::epsilon();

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
typename Item<Trait, Interpolator>::IndexInterval Item<Trait, Interpolator>::indexIntervalOf(double step) const {
    const std::size_t count = keyValues_.size();
    if (count == 0)
        return {};
    const auto found = std::lower_bound(keyValues_.begin(), keyValues_.end(), step, StepOrder());
    const auto index = static_cast<std::size_t>(found - keyValues_.begin());
    if (index == count)
        return {count - 1, boost::none};
    if (found->step - step >= kAtKey) {
        if (index == 0)
            return {boost::none, std::size_t{0}};
        return {index - 1, index};
    }
    if (index + 1 < count)
        return {index, index + 1};
    return {index, boost::none};
}

template <class Trait, class Interpolator>
typename Item<Trait, Interpolator>::Interval Item<Trait, Interpolator>::intervalOf(double step) const {
    const IndexInterval indexes = indexIntervalOf(step);
    Interval keys;
    if (indexes.first)
        keys.first = keyValues_[*indexes.first];
    if (indexes.second)
        keys.second = keyValues_[*indexes.second];
    return keys;
}

template <class Trait, class Interpolator>
typename Item<Trait, Interpolator>::ValueType Item<Trait, Interpolator>::valueAt(double step) const {
    const IndexInterval indexes = indexIntervalOf(step);
    if (indexes.first && indexes.second) {
        const Key& left = keyValues_[*indexes.first];
        const Key& right = keyValues_[*indexes.second];
        return Interpolator::interpolate(left.step, right.step, step, left.value, right.value);
    }
    if (indexes.first)
        return keyValues_[*indexes.first].value;
    if (indexes.second)
        return keyValues_[*indexes.second].value;
    return defaultValue;
}

template <class Trait, class Interpolator>
typename Item<Trait, Interpolator>::Interval Item<Trait, Interpolator>::envelopeIntervalOf(std::size_t index) const {
    if (index >= keyValues_.size()) {
        Interval bounds{Key(), Key()};
        bounds.first->step = 0.0;
        bounds.first->value = defaultValue;
        bounds.second->step = 1.0;
        bounds.second->value = defaultValue;
        return bounds;
    }
    Item without(*this);
    const Key removed = without.removeKeyValue(index);
    return without.intervalOf(removed.step);
}

template <class Trait, class Interpolator>
Item<Trait, Interpolator> Item<Trait, Interpolator>::reversed() const {
    Item result;
    for (const Key& key : keyValues_) {
        Key mirrored(key);
        mirrored.step = 1 - key.step;
        result.addKeyValue(mirrored);
    }
    return result;
}

template <class Trait, class Interpolator>
bool Item<Trait, Interpolator>::operator==(const Item& other) const {
    return defaultValue == other.defaultValue && keyValues_ == other.keyValues_;
}

template class Item<ValueTypeTrait<double>, ValueTypeInterpolator<double>>;
template class Item<ValueTypeTrait<Transformation::Object>, Envelope::TransformationInterpolator>;

}  // namespace Animation
