#pragma once

#include <interface/Message/View.h>

// The members of a namespace view adapter: a thin class over
// Message::View<T> that forwards the view's hooks to hooks named after a
// prefix (clipAdded, clipChanged, ...) and offers the view's table
// operations under that prefix, so that one class can follow several object
// types at once. Used inside the adapter's class body, which derives from
// Message::View<T> (not publicly); works for class templates too.
//
// Hook runs as a deriving class sees them:
//   add:    prefixAdded(o) [then prefixAdded()], added(), prefixChanged(o, empty, o),
//           prefixChanged(o), prefixChanged()
//   change: prefixChanged(o, old, o), prefixChanged(o, old), prefixChanged(o), prefixChanged()
//   remove: prefixChanged(o, o, empty), prefixChanged(o), prefixChanged(), removed(),
//           prefixRemoved(o) [then prefixRemoved()]
#define MESSAGE_VIEW_ADAPTER_MEMBERS(T, prefix)                                                      \
public:                                                                                             \
    using Message::View<T>::added;                                                                  \
    using Message::View<T>::removed;                                                                \
    using Message::View<T>::changed;                                                                \
    void added(const T* o) override {                                                               \
        prefix##Added(o);                                                                           \
        this->added();                                                                              \
    }                                                                                               \
    void removed(const T* o) override {                                                             \
        this->removed();                                                                            \
        prefix##Removed(o);                                                                         \
    }                                                                                               \
    void changed(const T* o, const T* old) override { prefix##Changed(o, old); }                    \
    void changed(const T* o, const T* before, const T* after) override {                            \
        prefix##Changed(o, before, after);                                                          \
    }                                                                                               \
    void changed() override { prefix##Changed(); }                                                  \
    void changed(const T* o) override { prefix##Changed(o); }                                       \
    virtual void prefix##Observe(const T* o) { this->observe(o); }                                  \
    virtual void prefix##Forget(const T* o) { this->forget(o); }                                    \
    virtual bool prefix##IsObserved(const T* o) const { return this->objects.count(o) != 0; }       \
    virtual bool prefix##IsOwned(const T* o) const {                                                \
        const auto entry = this->objects.find(o);                                                   \
        return entry != this->objects.end() && entry->second != nullptr;                            \
    }                                                                                               \
    /* The owned pointer, null when only observed, the argument when not followed. */               \
    virtual T* prefix##OwnerPointer(const T* o) const {                                             \
        const auto entry = this->objects.find(o);                                                   \
        return entry != this->objects.end() ? entry->second : const_cast<T*>(o);                    \
    }                                                                                               \
    virtual void prefix##Added(const T* o) { prefix##Added(); }                                     \
    virtual void prefix##Removed(const T* o) { prefix##Removed(); }                                 \
    virtual void prefix##Changed(const T* o) {}                                                     \
    virtual void prefix##Changed(const T* o, const T* old) {}                                       \
    virtual void prefix##Changed(const T* o, const T* before, const T* after) {}                    \
    virtual void prefix##Added() {}                                                                 \
    virtual void prefix##Removed() {}                                                               \
    virtual void prefix##Changed() {}

// A plain adapter class `Name` over Message::View<T>.
#define MESSAGE_VIEW_ADAPTER(Name, T, prefix)                                                       \
    class Name : protected Message::View<T> {                                                       \
        MESSAGE_VIEW_ADAPTER_MEMBERS(T, prefix)                                                     \
    };
