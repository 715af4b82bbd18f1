#pragma once

#include <interface/Connection/Object.h>
#include <interface/Connection/RawView.h>

#include <glog/logging.h>

#include <cstddef>
#include <exception>
#include <set>
#include <typeinfo>
#include <utility>

namespace Connection {

// The typed link view from sources of type A to targets of type B. A class
// that produces or consumes such links derives from it (one view per link
// type) and names the agent in its most-derived class.
//
// The view holds its own link object and hands it to the one
// Connection::Synchronizer at its first edit; from then on it edits the
// links only by requests, which the synchronizer applies, completing them
// with the links that other views of the same target type made for the
// same sources. Every edit operation returns a chain that sends one request
// when it ends, so at the end of the caller's statement the links are
// applied, the typed callbacks have run and connection() shows the result.
//
// For one notification the callbacks come in this order, each kind in
// ascending address order: sourceAdded, targetAdded, connectionAdded,
// connectionRemoved, sourceRemoved, targetRemoved, then connectionChanged().
// When they run the cache already holds the new links. A view must not edit
// its own links from inside its own typed callbacks.
//
// Sources and targets are addresses: never read, owned or counted.
template <class A, class B>
class View : protected RawView {
public:
    using SetterChain = ::Message::View<RawObject>::SetterChain;
    using Targets = std::set<const B*>;

    View() = default;
    // Removes the view's link object from the synchronizer; the deriving
    // class's callbacks are gone by then, and the links of other views stay.
    ~View() override;

    // An edit of the view's links: the caller edits the chain's src2tgt and
    // the request goes when the chain ends. Chains of several views may be
    // held at once and ended in any order.
    SetterChain change();
    // Registers a (an empty target set when new).
    SetterChain addSource(const A* a);
    // Unregisters a with all its links in this view. Other views keep the
    // links: a producer unlinks with removeConnection first.
    SetterChain removeSource(const A* a);
    // Links a to b, registering a.
    SetterChain addConnection(const A* a, const B* b);
    // Unlinks a from b everywhere; a stays registered.
    SetterChain removeConnection(const A* a, const B* b);

    // The targets of a as of the last notification; empty when a is not
    // registered. Valid until the next notification to the view.
    const Targets& connection(const A* a) const;

    // The typed phase of a notification: raises the typed callbacks for the
    // difference, then connectionChanged(nullptr, nullptr).
    virtual void changed(const Object<A, B>* current, const Object<A, B>* previous);
    virtual void sourceAdded(const A* source) {}
    virtual void targetAdded(const B* target) {}
    virtual void connectionAdded(const A* source, const B* target) {}
    virtual void connectionRemoved(const A* source, const B* target) {}
    virtual void sourceRemoved(const A* source) {}
    virtual void targetRemoved(const B* target) {}
    virtual void connectionChanged(const A* source, const B* target) { connectionChanged(); }
    virtual void connectionChanged() {}

protected:
    void added(const RawObject* object) override;
    void removed(const RawObject* object) override;
    void changed(const RawObject* object, const RawObject* before) override;
    using RawView::added;
    using RawView::changed;
    using RawView::removed;

    void sourceAdded(const void* source) override;
    void sourceRemoved(const void* source) override;
    void targetAdded(const void* target) override;
    void targetRemoved(const void* target) override;
    void connectionAdded(const void* source, const void* target) override;
    void connectionRemoved(const void* source, const void* target) override;
    // The cache keeps its targets from its links; the typed phase counts
    // them there.
    bool reportsTargets() const override { return typedDispatch; }
    std::size_t linksTo(const RawObject& now, const void* target) const override;

private:
    // Updates the cache from the notification's diff, then runs the typed
    // phase against `before` (null after an addition).
    void handle(const RawObject* now, const RawObject* before);
    // The link object has reached an owner (the synchronizer answered).
    bool applied() const { return objects.count(&rawObject) != 0; }

    // Erases value from the set of key, and key with its last value.
    template <class Map, class K, class V>
    static void unlink(Map& links, K key, V value);

    RawObject rawObject;
    const RawObject* previousRaw = nullptr;
    Object<A, B> object;
    bool published = false;
    bool typedDispatch = false;
    bool tearingDown = false;
};

template <class A, class B>
View<A, B>::~View() {
    if (!published || !applied())
        return;
    // The removal's notification comes back to this view: no hook runs then.
    tearingDown = true;
    try {
        doRemove(&rawObject);
    } catch (const std::exception& e) {
        LOG(ERROR) << "Removing the links of a view failed: " << e.what();
    } catch (...) {
        LOG(ERROR) << "Removing the links of a view failed";
    }
}

template <class A, class B>
typename View<A, B>::SetterChain View<A, B>::change() {
    if (published && applied())
        return ::Message::View<RawObject>::change(&rawObject);
    // The first edit, or a later one while no owner has taken the link
    // object: the chain edits the view's own object and asks for it to be
    // added.
    published = true;
    rawObject.sourceType = &typeid(A);
    rawObject.targetType = &typeid(B);
    return SetterChain(this, &rawObject, false);
}

template <class A, class B>
typename View<A, B>::SetterChain View<A, B>::addSource(const A* a) {
    SetterChain chain = change();
    chain->src2tgt[a];
    return chain;
}

template <class A, class B>
typename View<A, B>::SetterChain View<A, B>::removeSource(const A* a) {
    SetterChain chain = change();
    chain->src2tgt.erase(a);
    return chain;
}

template <class A, class B>
typename View<A, B>::SetterChain View<A, B>::addConnection(const A* a, const B* b) {
    SetterChain chain = change();
    chain->src2tgt[a].insert(b);
    return chain;
}

template <class A, class B>
typename View<A, B>::SetterChain View<A, B>::removeConnection(const A* a, const B* b) {
    SetterChain chain = change();
    chain->src2tgt[a].erase(b);
    return chain;
}

template <class A, class B>
const typename View<A, B>::Targets& View<A, B>::connection(const A* a) const {
    static const Targets none;
    const auto entry = object.src2tgt.find(a);
    return entry != object.src2tgt.end() ? entry->second : none;
}

template <class A, class B>
void View<A, B>::changed(const Object<A, B>* current, const Object<A, B>* previous) {
    typedDispatch = true;
    process(&rawObject, previousRaw);
    typedDispatch = false;
    connectionChanged(nullptr, nullptr);
}

template <class A, class B>
void View<A, B>::added(const RawObject* o) {
    handle(o, nullptr);
}

template <class A, class B>
void View<A, B>::removed(const RawObject* o) {
    handle(nullptr, o);
}

template <class A, class B>
void View<A, B>::changed(const RawObject* o, const RawObject* before) {
    handle(o, before);
}

template <class A, class B>
void View<A, B>::handle(const RawObject* now, const RawObject* before) {
    if (tearingDown)
        return;
    const Object<A, B> snapshot = before ? object : Object<A, B>();
    process(now, before);
    // For a removal this is the view's own object: the typed phase then
    // finds no difference and reports only connectionChanged().
    previousRaw = before;
    changed(&object, &snapshot);
}

template <class A, class B>
template <class Map, class K, class V>
void View<A, B>::unlink(Map& links, K key, V value) {
    const auto entry = links.find(key);
    if (entry == links.end())
        return;
    if (entry->second.size() < 2)
        links.erase(entry);
    else
        entry->second.erase(value);
}

template <class A, class B>
void View<A, B>::sourceAdded(const void* source) {
    const A* a = static_cast<const A*>(source);
    if (typedDispatch)
        sourceAdded(a);
    else
        object.sources.insert(a);
}

template <class A, class B>
void View<A, B>::sourceRemoved(const void* source) {
    const A* a = static_cast<const A*>(source);
    if (typedDispatch)
        sourceRemoved(a);
    else
        object.sources.erase(a);
}

template <class A, class B>
void View<A, B>::targetAdded(const void* target) {
    targetAdded(static_cast<const B*>(target));
}

template <class A, class B>
void View<A, B>::targetRemoved(const void* target) {
    targetRemoved(static_cast<const B*>(target));
}

template <class A, class B>
std::size_t View<A, B>::linksTo(const RawObject&, const void* target) const {
    const auto entry = std::as_const(object.tgt2src).find(static_cast<const B*>(target));
    return entry != object.tgt2src.end() ? entry->second.size() : 0;
}

template <class A, class B>
void View<A, B>::connectionAdded(const void* source, const void* target) {
    const A* a = static_cast<const A*>(source);
    const B* b = static_cast<const B*>(target);
    if (typedDispatch) {
        connectionAdded(a, b);
        return;
    }
    object.src2tgt[a].insert(b);
    object.tgt2src[b].insert(a);
    object.targets.insert(b);
}

template <class A, class B>
void View<A, B>::connectionRemoved(const void* source, const void* target) {
    const A* a = static_cast<const A*>(source);
    const B* b = static_cast<const B*>(target);
    if (typedDispatch) {
        connectionRemoved(a, b);
        return;
    }
    unlink(object.src2tgt, a, b);
    unlink(object.tgt2src, b, a);
    if (!object.tgt2src.count(b))
        object.targets.erase(b);
}

}  // namespace Connection
