#pragma once

#include <interface/Message/Types/Message.h>
#include <interface/State/NewProject.h>

#include <cstdint>

namespace Types {
class String;
}

// Requests to the project state controller, routed by the object whose
// state they concern (a timeline); the controller is subscribed to every
// such object and has carried a request out when its publishing call
// returns, a load excepted, which only starts. A value of `operation`
// outside an enumeration does nothing.
namespace State {

template <class T>
class SaveLoad : public Message::Types::Request<T> {
public:
    enum Operation : std::int32_t { Save = 0, Load = 1, Prepare = 2, Ready = 3, Restore = 4, Flush = 5 };

    SaveLoad(const T* object, const Types::String* path, std::int32_t operation)
        : Message::Types::Request<T>(object), path(path), operation(operation) {}

    // The project file of Save and Load, null otherwise: the caller's
    // string, valid while the request is delivered.
    const Types::String* path;
    std::int32_t operation;
};

template <class T>
class UndoRedo : public Message::Types::Request<T> {
public:
    enum Operation : std::int32_t { Undo = 0, Redo = 1 };

    UndoRedo(const T* object, std::int32_t operation)
        : Message::Types::Request<T>(object), operation(operation) {}

    std::int32_t operation;
};

template <class T>
class CopyPaste : public Message::Types::Request<T> {
public:
    enum Operation : std::int32_t { Copy = 0, Cut = 1, Paste = 2 };

    CopyPaste(const T* object, std::int32_t operation, long long position)
        : Message::Types::Request<T>(object), operation(operation), position(position) {}

    std::int32_t operation;
    // Where Paste inserts, in timeline milliseconds; 0 for Copy and Cut.
    long long position;
};

template <class T>
class Transaction : public Message::Types::Request<T> {
public:
    enum Operation : std::int32_t { Start = 0, Commit = 1, Rollback = 2 };

    Transaction(const T* object, std::int32_t operation)
        : Message::Types::Request<T>(object), operation(operation) {}

    std::int32_t operation;
};

// The start dialog has closed; the routing object holds its outcome.
class NewProjectDoneNotification : public Message::Types::Notification<NewProject> {
public:
    explicit NewProjectDoneNotification(const NewProject* outcome) : Notification(outcome) {}
};

}  // namespace State
