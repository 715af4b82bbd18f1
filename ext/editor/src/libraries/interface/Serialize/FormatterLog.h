#pragma once

#include <interface/Serialize/IFormatter.h>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Serialize {

// Prints a walk as one line of text: values in a compact form, references
// as short tags of their ids.
class FormatterLog : public IFormatter {
public:
    // The stream is not owned; it must be set before the first write.
    explicit FormatterLog(std::ostream* stream = nullptr);

    void setStream(std::ostream* stream);

    // Four capital letters from A to P that stand for the value; "NULL" for 0.
    static std::string hash(std::uint64_t value);

    void write(const void* pointer) override;
    void write(const bool& value) override;
    void write(const int& value) override;
    void write(const unsigned int& value) override;
    void write(const long long& value) override;
    void write(const unsigned long long& value) override;
    void write(const double& value) override;
    void write(const std::string& value) override;
    void write(const Types::String* value) override;
    void write(const Types::Image* value) override;
    void write(const Types::Blob* value) override;
    void write(const Name& marker) override;
    void write(const BodyStart& marker) override;
    void write(const BodyEnd& marker) override;
    void write(const ObjectRef& marker) override;
    void write(const ArrayStart& marker) override;
    void write(const ArrayEnd& marker) override;
    void write(const ItemStart& marker) override;
    void write(const ItemEnd& marker) override;

private:
    template <class T>
    void writeValue(const T& value);
    void writeTag(const char* prefix, const void* pointer);

    std::ostream* stream_;
};

}  // namespace Serialize
