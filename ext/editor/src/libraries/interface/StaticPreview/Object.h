#pragma once

#include <interface/Serialize/Declare.h>

namespace StaticPreview {

// A still preview shown for an item instead of a playing stream: a picture
// (ImageObject) or an audio waveform (WaveformObject).
class Object : public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Object)

public:
    enum Type { PlainType = 0, ImageType = 1, WaveformType = 2 };

    Object() = default;

    // A new copy, which the caller owns; null for a plain preview.
    virtual Object* clone() const;

    bool operator==(const Object& other) const { return type == other.type; }
    bool operator!=(const Object& other) const { return !(*this == other); }

    // One of Type, set by the constructor of each kind.
    int type = PlainType;

protected:
    explicit Object(Type kind) : type(kind) {}

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace StaticPreview
