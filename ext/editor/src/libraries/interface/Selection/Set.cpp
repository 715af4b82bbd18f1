#include "interface/Selection/Set.h"

#include "interface/Serialize/ObjectBody.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Clip.h"

namespace Selection {

template <class T>
void Set<T>::Serialize(Serialize::ISerializer& archive) const {
    const Serialize::BodyStart start{NameInArchive(), &GetObjectId()};
    archive.formatter()->write(start);
    archive.formatter()->write(Serialize::BodyEnd{&start});
}

template <class T>
void Set<T>::Deserialize(Serialize::IDeserializer& archive) {
    const Serialize::BodyStart start{NameInArchive(), &GetObjectId()};
    archive.parser()->read(start);
    archive.parser()->read(Serialize::BodyEnd{&start});
}

template <class T>
void Set<T>::Logging(Serialize::ILogger& archive) const {
    const Serialize::BodyStart start{NameInArchive(), &GetObjectId()};
    archive.formatter()->write(start);
    archive & Serialize::Name{"items"} & items;
    archive.formatter()->write(Serialize::BodyEnd{&start});
}

template <>
const char* Set<Timeline::Clip>::NameInArchive() {
    return "ClipSelectionSet";
}

template <>
const Serialize::Registrator Set<Timeline::Clip>::s_registrator("ClipSelectionSet",
                                                                  new Set<Timeline::Clip>::Creator);

template class Set<Timeline::Clip>;

}  // namespace Selection
