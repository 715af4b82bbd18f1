#pragma once

#include <interface/Animation/KeyValue.h>
#include <interface/Animation/ValueTypeTrait.h>
#include <interface/Serialize/DeclareTemplate.h>

#include <relaybus/Object.h>

#include <cstddef>
#include <deque>

namespace Animation {

// A keyframe envelope: keys ordered by step and the value of an envelope
// without keys. Instances are the volume envelope (Envelope::Volume) and the
// transformation envelope (Envelope::Transformation).
template <class Trait, class Interpolator>
class Item : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(Item)

public:
    using ValueType = typename Trait::ValueType;
    using Key = KeyValue<ValueType>;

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
