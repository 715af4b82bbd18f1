#pragma once

#include <interface/Serialize/Declare.h>

namespace Timeline {

class Clip;

// A slave clip follows its master at an offset (slave start minus master
// start, in milliseconds).
class Link : public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Link)

public:
    bool operator==(const Link& other) const { return master == other.master && offset == other.offset; }
    bool operator!=(const Link& other) const { return !(*this == other); }

    const Clip* master = nullptr;
    long long offset = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Timeline
