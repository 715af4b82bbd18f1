#pragma once

#include <interface/Animation/KeyValue.h>
#include <interface/Animation/ValueTypeTrait.h>
#include <interface/Serialize/DeclareTemplate.h>

#include <relaybus/Object.h>

#include <boost/optional.hpp>

#include <cstddef>
#include <deque>
#include <utility>

namespace Animation {

// A keyframe envelope: keys ordered by step and the value of an envelope
// without keys. Between two keys the Interpolator blends their values; before
// the first key and after the last the nearest key's value holds. Instances
// are the volume envelope (Envelope::Volume) and the transformation envelope
// (Envelope::Transformation).
template <class Trait, class Interpolator>
class Item : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(Item)

public:
    using ValueType = typename Trait::ValueType;
    using Key = KeyValue<ValueType>;
    // Left and right neighbours of a step, each of them optional.
    using IndexInterval = std::pair<boost::optional<std::size_t>, boost::optional<std::size_t>>;
    using Interval = std::pair<boost::optional<Key>, boost::optional<Key>>;

    // In ascending step order, unless read so from an archive.
    const std::deque<Key>& keyValues() const { return keyValues_; }

    // Inserts a copy before the first key whose step is not less than the
    // new one's, so before the keys of an equal step. Keys of a NaN step go
    // after all others.
    void addKeyValue(const Key& key);
    // Gives the key at the index the step and value of `key` (it keeps its
    // id) and sorts the keys again; the order among equal steps may change.
    // Nothing for an index out of range.
    void replaceKeyValue(std::size_t index, const Key& key);
    // Removes the key at the index and returns a copy of it; a default key,
    // removing nothing, for an index out of range.
    Key removeKeyValue(std::size_t index);

    // The keys around a step: the left one is the last key at or before it,
    // the right one the key after the left one. A step below a key by less
    // than ten machine epsilons counts as lying at that key.
    IndexInterval indexIntervalOf(double step) const;
    // Copies of the keys that indexIntervalOf names.
    Interval intervalOf(double step) const;
    // The blend of the two keys around the step, the only neighbour's value,
    // or the default value without keys. Two keys at one step give the later
    // one's value.
    ValueType valueAt(double step) const;
    // The keys between which the key at the index may move: its neighbours
    // once it is left out. For an index out of range, (0, default value) and
    // (1, default value).
    Interval envelopeIntervalOf(std::size_t index) const;
    // The envelope run backwards: each key at 1 - step, with the type's own
    // default value.
    Item reversed() const;

    // Default values and the keys pairwise in order; ids do not count.
    bool operator==(const Item& other) const;
    bool operator!=(const Item& other) const { return !(*this == other); }

    ValueType defaultValue = Trait::s_defaultValue;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);

    std::deque<Key> keyValues_;
};

}  // namespace Animation
