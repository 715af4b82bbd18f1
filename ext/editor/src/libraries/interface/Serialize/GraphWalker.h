#pragma once

#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/Predeclare.h>
#include <interface/Serialize/Resolver.h>
#include <interface/Serialize/ScopedValue.h>
#include <interface/Serialize/SerializerFake.h>

#include <type_traits>

namespace Serialize {

// The walk that the graph writer and the text dump share: every object's
// body once, at the top level in the order a depth-first walk from the root
// meets them, every pointer met inside a body as a reference. The writer
// puts the header that lists the objects in front (WithHeader); the dump
// does not. Both tables persist across root calls.
template <class Archive, bool WithHeader>
class GraphWalker : public Archive {
public:
    // The formatter is not owned and must outlive the walker.
    explicit GraphWalker(IFormatter& formatter) : formatter_(formatter) {}

    Archive& operator&(const ISerializable& object) override {
        ScopedValue<bool> outsideBody(inBody_, false);
        return *this & &object;
    }

    Archive& operator&(const ISerializable* object) override {
        if (depth_ == 0)
            walkRoot(object);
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
        if constexpr (std::is_same_v<Archive, ILogger>)
            object->Logging(*this);
        else
            object->Serialize(*this);
        return *this;
    }

    IFormatter* formatter() const override { return &formatter_; }

protected:
    Resolver& written() { return written_; }
    Resolver& listed() { return listed_; }

private:
    // Lists what the root reaches and writes the top-level bodies; the root
    // call then ends with a reference to the root.
    void walkRoot(const ISerializable* root) {
        Predeclarator header;
        {
            SerializerFake prePass(listed_, header);
            prePass & root;
        }
        ScopedValue<int> deeper(depth_, depth_ + 1);
        if constexpr (WithHeader) {
            *this & static_cast<const ISerializable&>(header);
            written_.forget(header.GetObjectId());
            for (const Predeclare& entry : header.predeclarations)
                written_.forget(entry.GetObjectId());
        }
        ScopedValue<bool> outsideBody(inBody_, false);
        for (const Predeclare& entry : header.predeclarations) {
            if (entry.poid.isNull())
                *this & listed_.find(entry.oid);
        }
    }

    IFormatter& formatter_;
    int depth_ = 0;
    bool inBody_ = false;
    Resolver written_;
    Resolver listed_;
};

}  // namespace Serialize
