#pragma once

#include <interface/Serialize/Declare.h>

#include <string>

// The forms of Declare.h for class templates whose instances are classes of
// their own: each instance takes its archive name from a static
// NameInArchive(), defined once for all instances in the source file. The
// class body uses SERIALIZE_DECLARE_TEMPLATE(Class); the source file gives
// the template head and the class in parentheses,
//   SERIALIZE_DEFINE_TEMPLATE((template <class A, class B>), (Class<A, B>))
// and then instantiates each instance explicitly. Instances that are not
// registered with the factory use the _OPERATIONS forms.
#define SERIALIZE_DECLARE_TEMPLATE_OPERATIONS                                    \
    SERIALIZE_DECLARE_OPERATIONS                                                 \
    static const char* NameInArchive();

#define SERIALIZE_DECLARE_TEMPLATE(Class)                                        \
    SERIALIZE_DECLARE(Class)                                                     \
    static const char* NameInArchive();

#define SERIALIZE_TEMPLATE_EXPAND(...) __VA_ARGS__
#define SERIALIZE_TEMPLATE_STRIP(parenthesized) SERIALIZE_TEMPLATE_EXPAND parenthesized

#define SERIALIZE_DEFINE_TEMPLATE_OPERATIONS(Head, Class)                        \
    SERIALIZE_TEMPLATE_STRIP(Head)                                               \
    std::string SERIALIZE_TEMPLATE_STRIP(Class)::GetNameInArchive() const {      \
        return NameInArchive();                                                  \
    }                                                                            \
    SERIALIZE_TEMPLATE_STRIP(Head)                                               \
    void SERIALIZE_TEMPLATE_STRIP(Class)::Serialize(::Serialize::ISerializer& archive) const { \
        ::Serialize::WriteObjectBody(archive, *this, NameInArchive());           \
    }                                                                            \
    SERIALIZE_TEMPLATE_STRIP(Head)                                               \
    void SERIALIZE_TEMPLATE_STRIP(Class)::Deserialize(::Serialize::IDeserializer& archive) { \
        ::Serialize::ReadObjectBody(archive, *this, NameInArchive());            \
    }                                                                            \
    SERIALIZE_TEMPLATE_STRIP(Head)                                               \
    void SERIALIZE_TEMPLATE_STRIP(Class)::Logging(::Serialize::ILogger& archive) const { \
        ::Serialize::WriteObjectBody(archive, *this, NameInArchive());           \
    }

#define SERIALIZE_DEFINE_TEMPLATE(Head, Class)                                   \
    SERIALIZE_DEFINE_TEMPLATE_OPERATIONS(Head, Class)                            \
    SERIALIZE_TEMPLATE_STRIP(Head)                                               \
    const ::Serialize::Registrator SERIALIZE_TEMPLATE_STRIP(Class)::s_registrator( \
        NameInArchive(), new Creator);
