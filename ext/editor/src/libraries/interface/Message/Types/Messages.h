#pragma once

#include <interface/Message/Types/Message.h>

// The eight messages that object views exchange about an object of type T.
// Each routes by the object; the pointers they carry are valid only while
// the message is being delivered.
namespace Message::Types {

// Asks the owner of T's objects to take the object, keeping this pointer.
template <class T>
class Add : public Request<T> {
public:
    explicit Add(T* object) : Request<T>(object), value(object) {}
    T* value;
};

// Asks the owner to give the object the wanted state, which it copies.
template <class T>
class Change : public Request<T> {
public:
    Change(const T* object, const T* wanted) : Request<T>(object), value(wanted) {}
    const T* value;
};

// Asks the owner to drop the object.
template <class T>
class Remove : public Request<T> {
public:
    explicit Remove(const T* object) : Request<T>(object), value(object) {}
    const T* value;
};

// Asks every view of T to name the objects it owns.
template <class T>
class Enumerate : public Request<T> {
public:
    Enumerate() : Request<T>(nullptr) {}
};

template <class T>
class Added : public Notification<T> {
public:
    explicit Added(const T* object) : Notification<T>(object) {}
};

// The object already holds its new state; `previous` its state before.
template <class T>
class Changed : public Notification<T> {
public:
    Changed(const T* object, const T* previous) : Notification<T>(object), previous(previous) {}
    const T* previous;
};

template <class T>
class Removed : public Notification<T> {
public:
    explicit Removed(const T* object) : Notification<T>(object) {}
};

// One object owned by the answering view.
template <class T>
class Enumerated : public Notification<T> {
public:
    explicit Enumerated(const T* object) : Notification<T>(object) {}
};

}  // namespace Message::Types
