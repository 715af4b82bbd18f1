#include "interface/Serialize/SerializerFake.h"

#include "interface/Serialize/Predeclare.h"
#include "interface/Serialize/Resolver.h"
#include "interface/Serialize/ScopedValue.h"

#include <stdexcept>

namespace Serialize {

SerializerFake::SerializerFake(Resolver& listed, Predeclarator& header)
    : listed_(listed), header_(header) {}

SerializerFake::~SerializerFake() = default;

ISerializer& SerializerFake::operator&(const ISerializable* object) {
    if (!object || listed_.contains(object->GetObjectId()))
        return *this;
    listed_.set(object->GetObjectId(), object);
    Predeclare& entry = header_.predeclarations.emplace_back();
    entry.typeName = object->GetNameInArchive();
    entry.oid = object->GetObjectId();
    entries_.emplace(entry.oid, &entry);
    ScopedValue<Predeclare*> current(current_, &entry);
    object->Serialize(*this);
    return *this;
}

ISerializer& SerializerFake::operator&(const ISerializable& object) {
    if (!current_)
        throw std::logic_error("Root object must be stored by pointer");
    *this & &object;
    // An object listed by an earlier walk over the same table has no entry
    // in this header to mark.
    auto entry = entries_.find(object.GetObjectId());
    if (entry != entries_.end())
        entry->second->poid = current_->oid;
    current_->refs.push_back(object.GetObjectId());
    return *this;
}

IFormatter* SerializerFake::formatter() const {
    return &formatter_;
}

}  // namespace Serialize
