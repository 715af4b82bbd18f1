#pragma once

#include <interface/Connection/RawObject.h>
#include <interface/Message/View.h>

#include <cstddef>

// Made once, in the interface library.
extern template class Message::View<Connection::RawObject>;

namespace Connection {

// The view of link objects, common base of the typed link views and of the
// synchronizer. Every notification about a link object becomes untyped
// callbacks for the difference between its old and its new links
// (process), which do nothing here.
class RawView : protected Message::View<RawObject> {
public:
    // Raises the callbacks for what `now` has and `before` lacks, then for
    // what `before` has and `now` lacks; either may be null (no links).
    // Passes, each in ascending address order: sourceAdded, targetAdded,
    // connectionAdded, connectionRemoved, sourceRemoved, targetRemoved. A
    // source counts as present even with no target; a target is present
    // while any source of that side links it.
    virtual void process(const RawObject* now, const RawObject* before);

protected:
    // The template's hooks: an addition is a diff against nothing, a
    // removal one to nothing.
    void added(const RawObject* object) override;
    void removed(const RawObject* object) override;
    void changed(const RawObject* object, const RawObject* before) override;
    using Message::View<RawObject>::added;
    using Message::View<RawObject>::removed;
    using Message::View<RawObject>::changed;

    virtual void sourceAdded(const void* source) {}
    virtual void sourceRemoved(const void* source) {}
    virtual void targetAdded(const void* target) {}
    virtual void targetRemoved(const void* target) {}
    virtual void connectionAdded(const void* source, const void* target) {}
    virtual void connectionRemoved(const void* source, const void* target) {}

    // Whether process reports targets; a view that ignores them spares the
    // count.
    virtual bool reportsTargets() const { return true; }
    // How many sources of `now` link `target`. This walks every source; a
    // view that keeps its own count answers from it.
    virtual std::size_t linksTo(const RawObject& now, const void* target) const;
};

}  // namespace Connection
