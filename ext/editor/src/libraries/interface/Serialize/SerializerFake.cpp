#include "interface/Serialize/SerializerFake.h"

#include "interface/Serialize/Predeclare.h"
#include "interface/Serialize/Resolver.h"
#include "interface/Serialize/ScopedValue.h"

#include <stdexcept>

namespace Serialize {

SerializerFake::SerializerFake(Resolver& listed, Predeclarator& header)
    : listed_(listed), header_(&header) {}

SerializerFake::SerializerFake(Resolver& listed) : listed_(listed), header_(nullptr) {}

SerializerFake::~SerializerFake() = default;

ISerializer& SerializerFake::operator&(const ISerializable* object) {
    if (!inBody_)
        walk(object);
    else if (object)
        met_.push_back({Step::Pointer, object, nullptr});
    return *this;
}

ISerializer& SerializerFake::operator&(const ISerializable& object) {
    if (!inBody_)
        throw std::logic_error("Root object must be stored by pointer");
    met_.push_back({Step::Part, &object, current_});
    if (current_)
        current_->refs.push_back(object.GetObjectId());
    return *this;
}

IFormatter* SerializerFake::formatter() const {
    return &formatter_;
}

void SerializerFake::walk(const ISerializable* root) {
    if (!root)
        return;
    std::vector<Step> pending{{Step::Pointer, root, nullptr}};
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        switch (step.kind) {
        case Step::Pointer:
            list(step.object, pending);
            break;
        case Step::Part:
            // Marked after everything the part reaches, as a nested walk would.
            if (header_)
                pending.push_back({Step::PartDone, step.object, step.container});
            list(step.object, pending);
            break;
        case Step::PartDone: {
            // An object listed by an earlier walk over the same table has no
            // entry in this header to mark.
            if (Predeclare* const* entry = entries_.find(step.object->GetObjectId()))
                (*entry)->poid = step.container->oid;
            break;
        }
        }
    }
}

void SerializerFake::list(const ISerializable* object, std::vector<Step>& pending) {
    if (!listed_.add(object->GetObjectId(), object))
        return;
    Predeclare* entry = nullptr;
    if (header_) {
        entry = &header_->predeclarations.emplace_back();
        entry->typeName = object->GetNameInArchive();
        entry->oid = object->GetObjectId();
        entries_.add(entry->oid, entry);
    }
    met_.clear();
    {
        ScopedValue<bool> inBody(inBody_, true);
        ScopedValue<Predeclare*> current(current_, entry);
        object->Serialize(*this);
    }
    // Last in first out: the first object met is walked first.
    pending.insert(pending.end(), met_.rbegin(), met_.rend());
}

}  // namespace Serialize
