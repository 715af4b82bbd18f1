#include "interface/Serialize/Serializer.h"

#include "interface/Serialize/IFormatter.h"
#include "interface/Serialize/Predeclare.h"
#include "interface/Serialize/ScopedValue.h"
#include "interface/Serialize/SerializerFake.h"

namespace Serialize {

ISerializer* ISerializer::MakeSerializer(IFormatter& formatter) {
    return new Serializer(formatter);
}

Serializer::Serializer(IFormatter& formatter) : formatter_(formatter) {}

IFormatter* Serializer::formatter() const {
    return &formatter_;
}

ISerializer& Serializer::operator&(const ISerializable& object) {
    ScopedValue<bool> outsideBody(inBody_, false);
    return *this & &object;
}

ISerializer& Serializer::operator&(const ISerializable* object) {
    if (depth_ == 0)
        writeHeaderAndBodies(object);
    if (!object) {
        formatter_.write(ObjectRef{});
        return *this;
    }
    const ObjectId& id = object->GetObjectId();
    if (written_.contains(id) || inBody_) {
        formatter_.write(ObjectRef{id});
        return *this;
    }
    written_.set(id, object);
    ScopedValue<int> deeper(depth_, depth_ + 1);
    ScopedValue<bool> inBody(inBody_, true);
    object->Serialize(*this);
    return *this;
}

void Serializer::writeHeaderAndBodies(const ISerializable* root) {
    Predeclarator header;
    {
        SerializerFake prePass(listed_, header);
        prePass & root;
    }
    ScopedValue<int> deeper(depth_, depth_ + 1);
    *this & static_cast<const ISerializable&>(header);
    written_.forget(header.GetObjectId());
    for (const Predeclare& entry : header.predeclarations)
        written_.forget(entry.GetObjectId());

    ScopedValue<bool> outsideBody(inBody_, false);
    for (const Predeclare& entry : header.predeclarations) {
        if (entry.poid.isNull())
            *this & listed_.find(entry.oid);
    }
}

}  // namespace Serialize
