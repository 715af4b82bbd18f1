#include "logic/Connection/Synchronizer.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Connection {

namespace {

using Links = std::map<const void*, std::set<const void*>>;
using Pending = std::map<const RawObject*, Links>;

const char* nameOf(const std::type_info* type) {
    return type ? type->name() : nullptr;
}

bool sameType(const std::type_info* a, const std::type_info* b) {
    return nameOf(a) == nameOf(b);
}

bool isLinked(const RawObject& object, const void* source, const void* target) {
    const auto entry = object.src2tgt.find(source);
    return entry != object.src2tgt.end() && entry->second.count(target) != 0;
}

// Drops (object, source, target) from a schedule; true when it was there.
bool unschedule(Pending& pending, const RawObject* object, const void* source, const void* target) {
    const auto forObject = pending.find(object);
    if (forObject == pending.end())
        return false;
    const auto forSource = forObject->second.find(source);
    if (forSource == forObject->second.end() || forSource->second.erase(target) == 0)
        return false;
    if (forSource->second.empty())
        forObject->second.erase(forSource);
    if (forObject->second.empty())
        pending.erase(forObject);
    return true;
}

Links takeScheduled(Pending& pending, const RawObject* object) {
    auto node = pending.extract(object);
    return node ? std::move(node.mapped()) : Links();
}

}  // namespace

bool Synchronizer::TypeInfoComparator::operator()(const std::type_info* a, const std::type_info* b) const {
    return std::less<const char*>()(nameOf(a), nameOf(b));
}

Synchronizer::Synchronizer() : PubSub::Agent("Connection::Synchronizer") {
    owner.adder.subscribeAll(typeName());
}

Synchronizer::~Synchronizer() = default;

void Synchronizer::complete(RawObject& object, const std::type_info* targetType, const RawObject::Links* kept) {
    const auto merged = linksByTargetType.find(targetType);
    if (merged == linksByTargetType.end())
        return;
    // Only sources that `kept` lacks; a walk over the difference skips the
    // entries the two share.
    static const RawObject::Links none;
    std::vector<std::pair<const void*, const std::set<const void*>*>> completions;
    RawObject::Links::forEachDifference(
        kept ? *kept : none, object.src2tgt,
        [&](const void* source, const RawObject::Targets* was, const RawObject::Targets* is) {
            if (was || !is)
                return;
            const auto known = merged->second.find(source);
            if (known != merged->second.end() &&
                !std::includes(is->begin(), is->end(), known->second.begin(), known->second.end()))
                completions.emplace_back(source, &known->second);
        });
    for (const auto& [source, known] : completions)
        object.src2tgt[source].insert(known->begin(), known->end());
}

std::set<const void*>& Synchronizer::knownTargets(const void* source) {
    return linksByTargetType[currentObject->targetType][source];
}

void Synchronizer::forgetPending(const RawObject* object) {
    pendingObjects.erase(object);
    pendingAdditions.erase(object);
    pendingRemovals.erase(object);
}

void Synchronizer::addRequested(RawObject* object) {
    complete(*object, object->targetType, nullptr);
    currentObject = object;
    RawView::addRequested(object);
    publishChanges();
}

void Synchronizer::changeRequested(RawObject* object, RawObject* edited) {
    complete(*edited, object->targetType, &object->src2tgt);
    currentObject = object;
    RawView::changeRequested(object, edited);
    publishChanges();
}

void Synchronizer::removeRequested(RawObject* object) {
    propagating = false;
    currentObject = object;
    RawView::removeRequested(object);
    propagating = true;
    forgetPending(object);
    currentObject = nullptr;
}

void Synchronizer::sourceAdded(const void* source) {
    objectsBySource[source].insert(currentObject);
}

void Synchronizer::sourceRemoved(const void* source) {
    const auto entry = objectsBySource.find(source);
    if (entry != objectsBySource.end())
        entry->second.erase(currentObject);
}

void Synchronizer::connectionAdded(const void* source, const void* target) {
    if (!knownTargets(source).insert(target).second)
        return;
    const std::type_info* type = currentObject->targetType;
    for (const RawObject* other : objectsBySource[source]) {
        if (!sameType(other->targetType, type))
            continue;
        // An object about to lose the link keeps it instead.
        if (unschedule(pendingRemovals, other, source, target) || isLinked(*other, source, target))
            continue;
        pendingObjects.insert(other);
        pendingAdditions[other][source].insert(target);
    }
}

void Synchronizer::connectionRemoved(const void* source, const void* target) {
    if (!propagating)
        return;
    std::set<const void*>& known = knownTargets(source);
    // Unknown links were never propagated; a dropped source is not an unlink.
    if (!known.count(target) || !currentObject->src2tgt.count(source))
        return;
    known.erase(target);
    const std::type_info* type = currentObject->targetType;
    for (const RawObject* other : objectsBySource[source]) {
        if (!sameType(other->targetType, type))
            continue;
        // An object still waiting for the link never gets it.
        if (unschedule(pendingAdditions, other, source, target) || !isLinked(*other, source, target))
            continue;
        pendingObjects.insert(other);
        pendingRemovals[other][source].insert(target);
    }
}

void Synchronizer::publishChanges() {
    // One object at a time: a request made while an object's change is
    // delivered publishes what is pending then, and this loop the rest.
    while (!pendingObjects.empty()) {
        const RawObject* next = *pendingObjects.begin();
        pendingObjects.erase(pendingObjects.begin());
        const Links additions = takeScheduled(pendingAdditions, next);
        const Links removals = takeScheduled(pendingRemovals, next);
        const auto entry = objects.find(next);
        if (entry == objects.end() || !entry->second)
            continue;
        RawObject* owned = entry->second;
        RawObject edited(*owned);
        // Only sources the object still lists: a source its view dropped
        // meanwhile is not brought back.
        for (const auto& [source, targets] : additions)
            if (const auto listed = edited.src2tgt.find(source); listed != edited.src2tgt.end())
                listed->second.insert(targets.begin(), targets.end());
        for (const auto& [source, targets] : removals)
            if (const auto listed = edited.src2tgt.find(source); listed != edited.src2tgt.end())
                for (const void* target : targets)
                    listed->second.erase(target);
        if (edited == *owned)
            continue;
        currentObject = owned;
        doChange(owned, &edited);
    }
}

}  // namespace Connection
