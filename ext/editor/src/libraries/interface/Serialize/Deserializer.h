#pragma once

#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/Resolver.h>

namespace Serialize {

class Predeclarator;

// The graph reader: reads a header, creates every listed object by its
// archive type name, joins the document's ids to the new objects, then
// reads their bodies and returns the root.
//
// Ownership: the caller owns the root. Objects that the document lists but
// that cannot be reached from the root (a document written by hand or
// damaged) are deleted before the root call returns, and when a root call
// fails every object it created is deleted; model classes therefore never
// delete the objects their pointer fields point to.
//
// Damage fails the root call with Serialize::ArchiveError, at the place in
// the document that the parser gives: a reference to an id that the header
// does not list, a root that is held by value inside another object, and a
// graph that reaches a part of an object but not the object itself. Reading
// an object in place outside a root call has no header: its references
// read as null.
class Deserializer : public IDeserializer {
public:
    // The parser is not owned and must outlive the reader.
    explicit Deserializer(IParser& parser);

    using IDeserializer::operator&;
    IDeserializer& operator&(ISerializable& object) override;
    IDeserializer& operator&(ISerializable*& object) override;
    IParser* parser() const override;

private:
    ISerializable* readDocument();
    ISerializable* readReference();

    IParser& parser_;
    int depth_ = 0;
    // A root call is reading a document, whose header lists every object
    // that its references may name.
    bool inDocument_ = false;
    // Document ids of the objects of earlier root calls that are still
    // alive, and of the root call in progress.
    Resolver targets_;
    Resolver current_;
};

}  // namespace Serialize
