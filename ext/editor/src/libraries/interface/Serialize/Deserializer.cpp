#include "interface/Serialize/Deserializer.h"

#include "interface/Serialize/ArchiveError.h"
#include "interface/Serialize/IParser.h"
#include "interface/Serialize/IdTable.h"
#include "interface/Serialize/ObjectFactory.h"
#include "interface/Serialize/Predeclare.h"
#include "interface/Serialize/ScopedValue.h"
#include "interface/Serialize/SerializerFake.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Serialize {

namespace {

// Joins the ids of one document entry and of the objects it holds by value
// to a new object and the objects that it holds by value.
class LocalResolver {
public:
    LocalResolver(const IdTable<const Predeclare*>& document,
                  const Predeclarator& live, const Resolver& prePass, Resolver& targets)
        : document_(document), prePass_(prePass), targets_(targets) {
        // Sorted by id, the first entry of an id before the others.
        live_.reserve(live.predeclarations.size());
        for (const Predeclare& entry : live.predeclarations)
            live_.push_back(&entry);
        std::stable_sort(live_.begin(), live_.end(),
                         [](const Predeclare* a, const Predeclare* b) { return a->oid < b->oid; });
    }

    void Resolve(const ObjectId& documentId, const ObjectId& liveId) {
        const auto live = std::lower_bound(live_.begin(), live_.end(), liveId,
                                           [](const Predeclare* entry, ObjectId id) { return entry->oid < id; });
        if (live == live_.end() || (*live)->oid != liveId)
            return;
        targets_.set(documentId, prePass_.find(liveId));
        const Predeclare* const* document = document_.find(documentId);
        if (!document)
            return;
        // Children are paired by position, as far as both lists go.
        const auto& documentRefs = (*document)->refs;
        const auto& liveRefs = (*live)->refs;
        for (std::size_t i = 0; i < liveRefs.size() && i < documentRefs.size(); ++i)
            Resolve(documentRefs[i], liveRefs[i]);
    }

private:
    const IdTable<const Predeclare*>& document_;
    std::vector<const Predeclare*> live_;
    const Resolver& prePass_;
    Resolver& targets_;
};

// Every object reachable from the root, by pointer or by value, by id;
// `expected` of them make room.
Resolver reachableFrom(const ISerializable* root, std::size_t expected) {
    Resolver listed;
    listed.reserve(expected);
    SerializerFake(listed) & root;
    return listed;
}

}  // namespace

IDeserializer* IDeserializer::MakeDeserializer(IParser& parser) {
    return new Deserializer(parser);
}

Deserializer::Deserializer(IParser& parser) : parser_(parser) {}

IParser* Deserializer::parser() const {
    return &parser_;
}

IDeserializer& Deserializer::operator&(ISerializable& object) {
    ScopedValue<int> deeper(depth_, depth_ + 1);
    object.Deserialize(*this);
    return *this;
}

IDeserializer& Deserializer::operator&(ISerializable*& object) {
    object = depth_ == 0 ? readDocument() : readReference();
    return *this;
}

ISerializable* Deserializer::readReference() {
    ObjectRef ref{};
    parser_.read(ref);
    if (ref.id.isNull())
        return nullptr;
    const ISerializable* object = current_.find(ref.id);
    if (!object)
        object = targets_.find(ref.id);
    if (!object && inDocument_) {
        throw ArchiveError("The archive is damaged: it refers to the object " + std::to_string(ref.id.value()) +
                               ", which it does not hold",
                           parser_.position());
    }
    return const_cast<ISerializable*>(object);
}

ISerializable* Deserializer::readDocument() {
    current_ = Resolver();
    ScopedValue<bool> inDocument(inDocument_, true);
    std::vector<std::unique_ptr<ISerializable>> created;
    // The objects held by value inside each created object, by id.
    IdTable<const ISerializable*> parts;
    // The objects the header lists, a measure of the tables to come.
    std::size_t listed = 0;
    {
        ScopedValue<int> deeper(depth_, depth_ + 1);
        // The header goes before the reachable objects are listed.
        Predeclarator header;
        *this & static_cast<ISerializable&>(header);
        listed = header.predeclarations.size();

        // The first entry of an id is the one the document's joins use.
        IdTable<const Predeclare*> document;
        document.reserve(listed);
        for (const Predeclare& entry : header.predeclarations)
            document.add(entry.oid, &entry);

        const ObjectFactory factory;
        Resolver prePass;
        prePass.reserve(listed);
        current_.reserve(listed);
        parts.reserve(listed);
        for (const Predeclare& entry : header.predeclarations) {
            if (!entry.poid.isNull())
                continue;
            created.emplace_back(factory.CreateObject(entry.typeName.c_str()));
            const ISerializable* object = created.back().get();
            Predeclarator live;
            SerializerFake(prePass, live) & object;
            for (const Predeclare& part : live.predeclarations)
                if (!part.poid.isNull())
                    parts.add(part.oid, object);
            LocalResolver(document, live, prePass, current_).Resolve(entry.oid, object->GetObjectId());
        }

        for (const Predeclare& entry : header.predeclarations) {
            if (!entry.poid.isNull())
                continue;
            if (auto* target = const_cast<ISerializable*>(current_.find(entry.oid)))
                *this & *target;
        }
    }
    ISerializable* root = readReference();
    if (!root) {
        current_ = Resolver();
        return nullptr;
    }

    // The root must be one of the objects made here, not a part of one.
    bool rootIsCreated = false;
    for (const auto& object : created)
        rootIsCreated = rootIsCreated || object.get() == root;
    if (!rootIsCreated) {
        current_ = Resolver();
        throw ArchiveError("The archive is damaged: its root is not one of its top-level objects", parser_.position());
    }

    const Resolver reachable = reachableFrom(root, listed);
    // A part of an object that the root cannot reach would dangle once that
    // object goes; only a document made by hand can point there.
    bool strayPart = false;
    parts.forEach([&](const ObjectId& part, const ISerializable* container) {
        strayPart = strayPart || (reachable.contains(part) && !reachable.contains(container->GetObjectId()));
    });
    if (strayPart) {
        current_ = Resolver();
        throw ArchiveError("The archive is damaged: an object is reached only through one of its parts");
    }
    current_.forEach([this, &reachable](const ObjectId& id, const ISerializable* object) {
        if (object && reachable.contains(object->GetObjectId()))
            targets_.set(id, object);
    });
    current_ = Resolver();
    for (auto& object : created) {
        if (reachable.contains(object->GetObjectId()))
            object.release();
    }
    return root;
}

}  // namespace Serialize
