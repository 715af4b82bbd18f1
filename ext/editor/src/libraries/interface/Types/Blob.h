#pragma once

#include <relaybus/Object.h>

#include <QtCore/QByteArray>

namespace Types {

// A block of bytes that is also a routing object; held by model objects as
// a pointer to const. Copies share the bytes until one is written.
class Blob : public QByteArray, public virtual PubSub::Object {
public:
    Blob() = default;
    Blob(const QByteArray& bytes) : QByteArray(bytes) {}
};

}  // namespace Types
