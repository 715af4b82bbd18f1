#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <typeinfo>

namespace Serialize {
class ISerializable;
}

namespace State {

// An object kept as its archive together with the images and blobs the
// archive names, so that reading it back gives the whole object.
struct Dump {
    QByteArray archive;
    QMap<QString, QByteArray> contents;

    bool isEmpty() const { return archive.isEmpty(); }
    // The bytes kept.
    long long size() const;
};

// The dump of `object`; empty for null. Passes on the archive's exceptions.
Dump dumpObject(const Serialize::ISerializable* object);

// A new object read from a dump, owning the strings, images and blobs it was
// read with; null for an empty dump. The caller owns it.
Serialize::ISerializable* readDump(const Dump& dump);

// As readDump, of type T; throws std::bad_cast for an object of another
// class.
template <class T>
T* restoreObject(const Dump& dump) {
    std::unique_ptr<Serialize::ISerializable> object(readDump(dump));
    if (!object)
        return nullptr;
    T* typed = dynamic_cast<T*>(object.get());
    if (!typed)
        throw std::bad_cast();
    object.release();
    return typed;
}

}  // namespace State
