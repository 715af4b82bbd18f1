#pragma once

// The field walkers: the free operator& templates through which a class's
// InteractionWithArchive passes each field,
//     archive & Serialize::Name{"key"} & member;
// Writing and logging share one template per kind; reading has its own,
// which reads the same calls in the same order. Containers are std::deque,
// std::vector, std::set, std::map and Types::SharedMap of any kind below,
// nested as needed.

#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/IParser.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/ObjectBody.h>
#include <interface/Types/SharedMap.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Types {
class String;
class Image;
class Blob;
}  // namespace Types

namespace Serialize {

namespace details {

// The sequences, which read by appending.
template <class T>
struct IsSequence : std::false_type {};
template <class T>
struct IsSequence<std::deque<T>> : std::true_type {};
template <class T>
struct IsSequence<std::vector<T>> : std::true_type {};

// The maps, which read by key.
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C>
struct IsMap<std::map<K, V, C>> : std::true_type {};
template <class K, class V, class C>
struct IsMap<Types::SharedMap<K, V, C>> : std::true_type {};

template <class T>
inline constexpr bool IsPlain =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, unsigned int> ||
    std::is_same_v<T, long long> || std::is_same_v<T, unsigned long long> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class T>
struct IsContentType
    : std::bool_constant<std::is_same_v<std::remove_const_t<T>, Types::String> ||
                         std::is_same_v<std::remove_const_t<T>, Types::Image> ||
                         std::is_same_v<std::remove_const_t<T>, Types::Blob>> {};

template <class T>
inline constexpr bool IsContent = IsContentType<T>::value;

// Content types may be incomplete here: they are ruled out before the base
// check is instantiated.
template <class T>
inline constexpr bool IsObject =
    std::conjunction_v<std::negation<IsContentType<T>>, std::is_class<T>,
                       std::is_base_of<ISerializable, std::remove_const_t<T>>>;

template <class T>
using Writing = std::enable_if_t<IsWritingArchive<T>, T&>;

}  // namespace details

// ---- Writing and logging ------------------------------------------------

template <class A>
details::Writing<A> operator&(A& archive, const Name& name) {
    archive.formatter()->write(name);
    return archive;
}

template <class A, class T>
std::enable_if_t<details::IsPlain<T>, details::Writing<A>> operator&(A& archive, const T& value) {
    archive.formatter()->write(value);
    return archive;
}

template <class A, class T>
std::enable_if_t<std::is_enum_v<T>, details::Writing<A>> operator&(A& archive, const T& value) {
    const int number = static_cast<int>(value);
    archive.formatter()->write(number);
    return archive;
}

template <class A, class T>
std::enable_if_t<details::IsContent<T>, details::Writing<A>> operator&(A& archive, const T* value) {
    archive.formatter()->write(value);
    return archive;
}

template <class A>
details::Writing<A> operator&(A& archive, const ObjectId& id) {
    archive.formatter()->write(ObjectRef{id});
    return archive;
}

// An object held by pointer: inside a body always a reference.
template <class A, class T>
std::enable_if_t<details::IsObject<T>, details::Writing<A>> operator&(A& archive, const T* object) {
    archive.operator&(static_cast<const ISerializable*>(object));
    return archive;
}

// An object held by value: its body in place.
template <class A, class T>
std::enable_if_t<details::IsObject<T>, details::Writing<A>> operator&(A& archive, const T& object) {
    archive.operator&(static_cast<const ISerializable&>(object));
    return archive;
}

// Untyped pointers exist only in dumps.
inline ILogger& operator&(ILogger& archive, const void* pointer) {
    archive.formatter()->write(pointer);
    return archive;
}

namespace details {

template <class A, class Container, class Item>
void writeItems(A& archive, const Container& container, Item&& writeItem) {
    const ArrayStart start{static_cast<std::int32_t>(container.size())};
    archive.formatter()->write(start);
    std::uint32_t index = 1;
    for (auto it = container.begin();
         it != container.end() && index <= static_cast<std::uint32_t>(start.count); ++it, ++index) {
        const ItemStart item{index};
        archive.formatter()->write(item);
        writeItem(*it);
        archive.formatter()->write(ItemEnd{&item});
    }
    archive.formatter()->write(ArrayEnd{&start});
}

template <class A, class Container>
void writeSequence(A& archive, const Container& container) {
    writeItems(archive, container, [&archive](const auto& element) {
        archive & Name{"Data"} & element;
    });
}

}  // namespace details

template <class A, class S>
std::enable_if_t<details::IsSequence<S>::value, details::Writing<A>> operator&(A& archive, const S& sequence) {
    details::writeSequence(archive, sequence);
    return archive;
}

template <class A, class T, class C>
details::Writing<A> operator&(A& archive, const std::set<T, C>& set) {
    details::writeSequence(archive, set);
    return archive;
}

template <class A, class M>
std::enable_if_t<details::IsMap<M>::value, details::Writing<A>> operator&(A& archive, const M& map) {
    details::writeItems(archive, map, [&archive](const auto& entry) {
        archive & Name{"Key"} & entry.first & Name{"Value"} & entry.second;
    });
    return archive;
}

// ---- Reading --------------------------------------------------------------

inline IDeserializer& operator&(IDeserializer& archive, const Name& name) {
    archive.parser()->read(name);
    return archive;
}

template <class T>
std::enable_if_t<details::IsPlain<T>, IDeserializer&> operator&(IDeserializer& archive, T& value) {
    archive.parser()->read(value);
    return archive;
}

template <class T>
std::enable_if_t<std::is_enum_v<T>, IDeserializer&> operator&(IDeserializer& archive, T& value) {
    int number = static_cast<int>(value);
    archive.parser()->read(number);
    value = static_cast<T>(number);
    return archive;
}

template <class T>
std::enable_if_t<details::IsContent<T>, IDeserializer&> operator&(IDeserializer& archive,
                                                                  const T*& value) {
    archive.parser()->read(value);
    return archive;
}

inline IDeserializer& operator&(IDeserializer& archive, ObjectId& id) {
    ObjectRef ref{id};
    archive.parser()->read(ref);
    id = ref.id;
    return archive;
}

// A pointer: null stays null; an object of another class is a
// WrongClassError (a std::bad_cast) at the reference's place.
template <class T>
std::enable_if_t<details::IsObject<T>, IDeserializer&> operator&(IDeserializer& archive, T*& object) {
    ISerializable* read = nullptr;
    archive.operator&(read);
    if (!read) {
        object = nullptr;
        return archive;
    }
    auto* typed = dynamic_cast<std::remove_const_t<T>*>(read);
    if (!typed)
        ThrowWrongClass(archive.parser()->position());
    object = typed;
    return archive;
}

template <class T>
std::enable_if_t<details::IsObject<T>, IDeserializer&> operator&(IDeserializer& archive, T& object) {
    archive.operator&(static_cast<ISerializable&>(object));
    return archive;
}

namespace details {

// Reads the array framing and calls readItem once per item, with the
// item's start already read; the containers are never cleared first.
template <class ReadItem>
void readItems(IDeserializer& archive, ReadItem&& readItem) {
    ArrayStart start{0};
    archive.parser()->read(start);
    for (std::int32_t index = 1; index <= start.count; ++index)
        readItem(static_cast<std::uint32_t>(index));
    archive.parser()->read(ArrayEnd{&start});
}

template <class T>
T emptyElement() {
    if constexpr (std::is_pointer_v<T>)
        return nullptr;
    else
        return T();
}

}  // namespace details

template <class S>
std::enable_if_t<details::IsSequence<S>::value, IDeserializer&> operator&(IDeserializer& archive, S& sequence) {
    details::readItems(archive, [&](std::uint32_t index) {
        sequence.push_back(details::emptyElement<typename S::value_type>());
        const ItemStart item{index};
        archive.parser()->read(item);
        archive & Name{"Data"} & sequence.back();
        archive.parser()->read(ItemEnd{&item});
    });
    return archive;
}

template <class T, class C>
IDeserializer& operator&(IDeserializer& archive, std::set<T, C>& set) {
    details::readItems(archive, [&](std::uint32_t index) {
        T element = details::emptyElement<T>();
        const ItemStart item{index};
        archive.parser()->read(item);
        archive & Name{"Data"} & element;
        archive.parser()->read(ItemEnd{&item});
        set.insert(std::move(element));
    });
    return archive;
}

template <class M>
std::enable_if_t<details::IsMap<M>::value, IDeserializer&> operator&(IDeserializer& archive, M& map) {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    details::readItems(archive, [&](std::uint32_t index) {
        const ItemStart item{index};
        archive.parser()->read(item);
        K key = details::emptyElement<K>();
        archive & Name{"Key"} & key;
        V& value = map[key];
        if constexpr (details::IsObject<V>)
            value = V();  // assignment keeps the entry's own id
        archive & Name{"Value"} & value;
        archive.parser()->read(ItemEnd{&item});
    });
    return archive;
}

// The base-class part of an object: the field "BaseOfObject" holding the
// base's own body, with the object's id.
template <class T>
class BaseSerializer {
public:
    explicit BaseSerializer(const T* object) : object_(const_cast<T*>(object)) {}
    T* object() const { return object_; }

private:
    T* object_;
};

template <class A, class T>
details::Writing<A> operator&(A& archive, const BaseSerializer<T>& base) {
    archive.formatter()->write(Name{"BaseOfObject"});
    if constexpr (std::is_same_v<A, ISerializer>)
        base.object()->T::Serialize(archive);
    else
        base.object()->T::Logging(archive);
    return archive;
}

template <class T>
IDeserializer& operator&(IDeserializer& archive, const BaseSerializer<T>& base) {
    archive.parser()->read(Name{"BaseOfObject"});
    base.object()->T::Deserialize(archive);
    return archive;
}

}  // namespace Serialize
