#pragma once

#include <interface/Connection/RawView.h>

#include <map>
#include <set>
#include <typeinfo>

namespace Connection {

// The one owner of every link object. Each link view hands it its own link
// object at its first edit and sends every later edit as a request; the
// synchronizer applies them and keeps the link objects of one target type
// in agreement: a link made by one view reaches every other view of that
// target type that lists its source, and a link unlinked (with the source
// kept) leaves them all. Dropping a source, or removing a whole link
// object, changes no other view. It deletes no link object: each belongs
// to its view.
//
// Constructed before the first link view publishes and destroyed after the
// last one. GUI thread only.
class Synchronizer : protected RawView {
public:
    Synchronizer();
    ~Synchronizer() override;

    // Applies the changes scheduled for other link objects, one change per
    // object in ascending address order.
    void publishChanges();

    // Orders type identities by their name texts' addresses: one address
    // per type. Null comes first.
    struct TypeInfoComparator {
        bool operator()(const std::type_info* a, const std::type_info* b) const;
    };

protected:
    void addRequested(RawObject* object) override;
    void changeRequested(RawObject* object, RawObject* edited) override;
    void removeRequested(RawObject* object) override;

    void sourceAdded(const void* source) override;
    void sourceRemoved(const void* source) override;
    void connectionAdded(const void* source, const void* target) override;
    void connectionRemoved(const void* source, const void* target) override;
    bool reportsTargets() const override { return false; }

private:
    using Links = std::map<const void*, std::set<const void*>>;

    // Gives each source of `object` that `kept` does not list every target
    // already known for it under the target type.
    void complete(RawObject& object, const std::type_info* targetType, const RawObject::Links* kept);
    // The merged links of the current object's target type from `source`.
    std::set<const void*>& knownTargets(const void* source);
    // Forgets what is scheduled for a link object that goes away, so that a
    // later object at its address inherits nothing.
    void forgetPending(const RawObject* object);

    // False while a removal is handled: its links leave no other view.
    bool propagating = true;
    // The link object whose request (or scheduled change) is being applied.
    RawObject* currentObject = nullptr;
    // Link objects with changes waiting for publishChanges.
    std::set<const RawObject*> pendingObjects;
    // Per target type and source, the targets known from all link objects.
    std::map<const std::type_info*, Links, TypeInfoComparator> linksByTargetType;
    // Per source, the link objects that list it.
    std::map<const void*, std::set<const RawObject*>> objectsBySource;
    // Per pending link object, the links to add and to remove.
    std::map<const RawObject*, Links> pendingAdditions;
    std::map<const RawObject*, Links> pendingRemovals;
};

}  // namespace Connection
