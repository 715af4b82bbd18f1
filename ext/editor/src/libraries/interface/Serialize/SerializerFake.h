#pragma once

#include <interface/Serialize/FormatterFake.h>
#include <interface/Serialize/ISerializable.h>

#include <unordered_map>

namespace Serialize {

class Predeclare;
class Predeclarator;
class Resolver;

// The pre-pass of a writing: walks a graph with a formatter that drops
// everything and lists every object it meets in a header, once each, with
// the objects each one holds by value.
class SerializerFake : public ISerializer {
public:
    // Neither the table nor the header is owned; both outlive the walker.
    SerializerFake(Resolver& listed, Predeclarator& header);
    ~SerializerFake() override;

    // Throws std::logic_error "Root object must be stored by pointer" when
    // an object held by value is met outside any body.
    ISerializer& operator&(const ISerializable& object) override;
    ISerializer& operator&(const ISerializable* object) override;
    IFormatter* formatter() const override;

private:
    Resolver& listed_;
    Predeclarator& header_;
    mutable FormatterFake formatter_;
    Predeclare* current_ = nullptr;
    std::unordered_map<ObjectId, Predeclare*> entries_;
};

}  // namespace Serialize
