#pragma once

#include <interface/Serialize/DeclareTemplate.h>
#include <relaybus/Object.h>

#include <deque>

namespace Media {
class File;
}
namespace Composition {
class Object;
}

namespace Preview {

// A run-time preview of one item of kind T: the sample files it shows, its
// length, the previewed item and the composition that its engine keeps for
// it. Never stored: the archive body is empty and reading restores nothing;
// dumps list the four fields.
//
// The preview owns none of the objects it points to.
template <class T>
class Object : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(Object)

public:
    Object() = default;
    Object(const Object&) = default;
    Object(Object&&) = default;
    // Takes the file list, leaving the source's empty, and copies the rest;
    // the target keeps its id.
    Object& operator=(Object&& other);
    ~Object() override = default;

    // Files, target and composition by address; a text target by its text.
    bool operator==(const Object& other) const;
    bool operator!=(const Object& other) const { return !(*this == other); }

    std::deque<const Media::File*> files;
    // Milliseconds.
    long long duration = 0;
    const T* target = nullptr;
    const Composition::Object* composition = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Preview
