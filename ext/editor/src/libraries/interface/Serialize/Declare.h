#pragma once

#include <interface/Serialize/BaseCreator.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/ObjectBody.h>
#include <interface/Serialize/Registrator.h>

#include <string>

// Declares, inside a class body, the archive operations of a serializable
// class and its creator. The class defines
//   template <class Archive> void InteractionWithArchive(Archive& archive);
// listing its fields once (archive & Serialize::Name{"key"} & member), and
// its source file names it with SERIALIZE_DEFINE(Class, "archive name").
// A class that is not registered with the factory (held only inside other
// objects, or abstract) uses the _OPERATIONS forms instead.
#define SERIALIZE_DECLARE_OPERATIONS                                             \
    friend struct ::Serialize::Access;                                           \
public:                                                                          \
    std::string GetNameInArchive() const override;                               \
    void Serialize(::Serialize::ISerializer& archive) const override;           \
    void Deserialize(::Serialize::IDeserializer& archive) override;             \
    void Logging(::Serialize::ILogger& archive) const override;

#define SERIALIZE_DECLARE(Class)                                                 \
    SERIALIZE_DECLARE_OPERATIONS                                                 \
    struct Creator : ::Serialize::BaseCreator {                                  \
        ::Serialize::ISerializable* CreateObject() const override { return new Class; } \
    };                                                                           \
    static const ::Serialize::Registrator s_registrator;

#define SERIALIZE_DEFINE_OPERATIONS(Class, ArchiveName)                          \
    std::string Class::GetNameInArchive() const { return ArchiveName; }          \
    void Class::Serialize(::Serialize::ISerializer& archive) const {            \
        ::Serialize::WriteObjectBody(archive, *this, ArchiveName);               \
    }                                                                            \
    void Class::Deserialize(::Serialize::IDeserializer& archive) {              \
        ::Serialize::ReadObjectBody(archive, *this, ArchiveName);                \
    }                                                                            \
    void Class::Logging(::Serialize::ILogger& archive) const {                  \
        ::Serialize::WriteObjectBody(archive, *this, ArchiveName);               \
    }

#define SERIALIZE_DEFINE(Class, ArchiveName)                                     \
    SERIALIZE_DEFINE_OPERATIONS(Class, ArchiveName)                              \
    const ::Serialize::Registrator Class::s_registrator(ArchiveName, new Class::Creator);
