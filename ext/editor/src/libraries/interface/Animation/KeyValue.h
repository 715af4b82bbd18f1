#pragma once

#include <interface/Serialize/DeclareTemplate.h>

namespace Animation {

// One key of an envelope: a value at a step, a fraction of the source
// media's duration. Instances exist for double and Transformation::Object.
template <class T>
class KeyValue : public Serialize::ISerializable {
    SERIALIZE_DECLARE_TEMPLATE(KeyValue)

public:
    // Keys order by step alone.
    bool operator<(const KeyValue& other) const { return step < other.step; }
    // Steps exactly, values by the value type's equality; ids do not count.
    bool operator==(const KeyValue& other) const;
    bool operator!=(const KeyValue& other) const { return !(*this == other); }

    double step = 0;
    // 0.0, or the identity with opacity 100.
    T value{};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Animation
