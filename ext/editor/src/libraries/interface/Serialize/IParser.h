#pragma once

#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/Markers.h>

#include <string>
#include <vector>

namespace Types {
class String;
class Image;
class Blob;
}  // namespace Types

namespace Serialize {

// Supplies the values and markers of one reading walk; the mirror of
// IFormatter. Markers passed by const reference say what the reader expects.
class IParser {
public:
    virtual ~IParser() = default;

    virtual void read(bool& value) = 0;
    virtual void read(int& value) = 0;
    virtual void read(unsigned int& value) = 0;
    virtual void read(long long& value) = 0;
    virtual void read(unsigned long long& value) = 0;
    virtual void read(double& value) = 0;
    virtual void read(std::string& value) = 0;
    virtual void read(const Types::String*& value) = 0;
    virtual void read(const Types::Image*& value) = 0;
    virtual void read(const Types::Blob*& value) = 0;
    virtual void read(const Name& marker) = 0;
    virtual void read(const BodyStart& marker) = 0;
    virtual void read(const BodyEnd& marker) = 0;
    virtual void read(ObjectRef& marker) = 0;
    virtual void read(ArrayStart& marker) = 0;
    virtual void read(const ArrayEnd& marker) = 0;
    virtual void read(const ItemStart& marker) = 0;
    virtual void read(const ItemEnd& marker) = 0;
    // Where the data of the last read stands in the document, for the
    // errors that the reader finds; unknown by default.
    virtual DocumentPosition position() const { return {}; }
    // The reads that found nothing to read, outside what was itself not
    // found, each naming the field and where it was looked for. An archive
    // that its writer wrote whole has none.
    virtual std::vector<std::string> unread() const { return {}; }
};

}  // namespace Serialize
