#pragma once

#include <interface/Serialize/Access.h>
#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/IParser.h>
#include <interface/Serialize/ISerializable.h>

#include <type_traits>

namespace Serialize {

template <class Archive>
inline constexpr bool IsWritingArchive =
    std::is_same_v<Archive, ISerializer> || std::is_same_v<Archive, ILogger>;

// Frames a class's fields as one body: BodyStart with the archive type name
// and the object's id, the fields of InteractionWithArchive, BodyEnd.
// InteractionWithArchive lists the fields once for every archive kind;
// writers and loggers only read them.
template <class Archive, class T>
std::enable_if_t<IsWritingArchive<Archive>> WriteObjectBody(Archive& archive, const T& object,
                                                            const char* typeName) {
    const BodyStart start{typeName, &object.GetObjectId()};
    archive.formatter()->write(start);
    Access::interact(const_cast<T&>(object), archive);
    archive.formatter()->write(BodyEnd{&start});
}

template <class T>
void ReadObjectBody(IDeserializer& archive, T& object, const char* typeName) {
    const BodyStart start{typeName, &object.GetObjectId()};
    archive.parser()->read(start);
    Access::interact(object, archive);
    archive.parser()->read(BodyEnd{&start});
}

}  // namespace Serialize
