#pragma once

#include <interface/Serialize/IFormatter.h>

namespace Serialize {

// A formatter that drops everything it is given.
class FormatterFake : public IFormatter {
public:
    void write(const void*) override {}
    void write(const bool&) override {}
    void write(const int&) override {}
    void write(const unsigned int&) override {}
    void write(const long long&) override {}
    void write(const unsigned long long&) override {}
    void write(const double&) override {}
    void write(const std::string&) override {}
    void write(const Types::String*) override {}
    void write(const Types::Image*) override {}
    void write(const Types::Blob*) override {}
    void write(const Name&) override {}
    void write(const BodyStart&) override {}
    void write(const BodyEnd&) override {}
    void write(const ObjectRef&) override {}
    void write(const ArrayStart&) override {}
    void write(const ArrayEnd&) override {}
    void write(const ItemStart&) override {}
    void write(const ItemEnd&) override {}
};

}  // namespace Serialize
