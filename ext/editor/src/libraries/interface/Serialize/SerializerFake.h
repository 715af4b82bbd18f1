#pragma once

#include <interface/Serialize/FormatterFake.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/IdTable.h>

#include <vector>

namespace Serialize {

class Predeclare;
class Predeclarator;
class Resolver;

// The pre-pass of a writing: walks a graph with a formatter that drops
// everything and lists every object it meets in a header, once each, with
// the objects each one holds by value. The walk keeps its own stack, so the
// length of a pointer chain does not reach the call stack; the header comes
// out in the order of a depth-first walk from the root.
class SerializerFake : public ISerializer {
public:
    // Neither the table nor the header is owned; both outlive the walker.
    SerializerFake(Resolver& listed, Predeclarator& header);
    // Lists the objects in the table only.
    explicit SerializerFake(Resolver& listed);
    ~SerializerFake() override;

    // Throws std::logic_error "Root object must be stored by pointer" when
    // an object held by value is met outside any body.
    ISerializer& operator&(const ISerializable& object) override;
    ISerializer& operator&(const ISerializable* object) override;
    IFormatter* formatter() const override;

private:
    // What is left to do for one object met in a body: list an object held
    // by pointer, list a part, or, once the part's own walk is done, mark it
    // with its container.
    struct Step {
        enum Kind { Pointer, Part, PartDone };
        Kind kind;
        const ISerializable* object;
        const Predeclare* container;
    };

    void walk(const ISerializable* root);
    // Lists the object and queues what its body meets; nothing when it is
    // listed already.
    void list(const ISerializable* object, std::vector<Step>& pending);

    Resolver& listed_;
    // Null when the walk lists into the table only.
    Predeclarator* header_;
    mutable FormatterFake formatter_;
    bool inBody_ = false;
    // The entry of the body being walked, when there is a header.
    Predeclare* current_ = nullptr;
    // The steps met in the body being walked, in order.
    std::vector<Step> met_;
    IdTable<Predeclare*> entries_;
};

}  // namespace Serialize
