#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/State/Details/ObjectViewBase.h>
#include <interface/State/Messages.h>

namespace State {

// The view of the project states of objects of type T (timelines), and the
// requests about their state. Each request is routed by the object it
// names and has been carried out when the call returns (a load has only
// started).
template <class T>
class View : public Details::ObjectViewBase<T>,
             public PubSub::Publisher<SaveLoad<T>, UndoRedo<T>, CopyPaste<T>, Transaction<T>> {
public:
    // `path` is read while the request is delivered.
    void save(const T* object, const Types::String& path) {
        PubSub::publish(SaveLoad<T>(object, &path, SaveLoad<T>::Save));
    }
    void load(const T* object, const Types::String& path) {
        PubSub::publish(SaveLoad<T>(object, &path, SaveLoad<T>::Load));
    }
    void prepare(const T* object) { PubSub::publish(SaveLoad<T>(object, nullptr, SaveLoad<T>::Prepare)); }
    void ready(const T* object) { PubSub::publish(SaveLoad<T>(object, nullptr, SaveLoad<T>::Ready)); }
    // Deletes the autosave file, when there is one.
    void flush(const T* object) { PubSub::publish(SaveLoad<T>(object, nullptr, SaveLoad<T>::Flush)); }

    void undo(const T* object) { PubSub::publish(UndoRedo<T>(object, UndoRedo<T>::Undo)); }
    void redo(const T* object) { PubSub::publish(UndoRedo<T>(object, UndoRedo<T>::Redo)); }

    void copy(const T* object) { PubSub::publish(CopyPaste<T>(object, CopyPaste<T>::Copy, 0)); }
    void cut(const T* object) { PubSub::publish(CopyPaste<T>(object, CopyPaste<T>::Cut, 0)); }
    void paste(const T* object, long long position) {
        PubSub::publish(CopyPaste<T>(object, CopyPaste<T>::Paste, position));
    }

    void startTransaction(const T* object) { PubSub::publish(Transaction<T>(object, Transaction<T>::Start)); }
    void commitTransaction(const T* object) {
        PubSub::publish(Transaction<T>(object, Transaction<T>::Commit));
    }
    void rollbackTransaction(const T* object) {
        PubSub::publish(Transaction<T>(object, Transaction<T>::Rollback));
    }
};

}  // namespace State
