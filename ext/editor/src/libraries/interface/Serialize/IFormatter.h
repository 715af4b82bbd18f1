#pragma once

#include <interface/Serialize/Markers.h>

#include <string>

namespace Types {
class String;
class Image;
class Blob;
}  // namespace Types

namespace Serialize {

// Receives the values and markers of one walk (writing or logging).
class IFormatter {
public:
    virtual ~IFormatter() = default;

    virtual void write(const void* pointer) = 0;
    virtual void write(const bool& value) = 0;
    virtual void write(const int& value) = 0;
    virtual void write(const unsigned int& value) = 0;
    virtual void write(const long long& value) = 0;
    virtual void write(const unsigned long long& value) = 0;
    virtual void write(const double& value) = 0;
    virtual void write(const std::string& value) = 0;
    virtual void write(const Types::String* value) = 0;
    virtual void write(const Types::Image* value) = 0;
    virtual void write(const Types::Blob* value) = 0;
    virtual void write(const Name& marker) = 0;
    virtual void write(const BodyStart& marker) = 0;
    virtual void write(const BodyEnd& marker) = 0;
    virtual void write(const ObjectRef& marker) = 0;
    virtual void write(const ArrayStart& marker) = 0;
    virtual void write(const ArrayEnd& marker) = 0;
    virtual void write(const ItemStart& marker) = 0;
    virtual void write(const ItemEnd& marker) = 0;
};

}  // namespace Serialize
