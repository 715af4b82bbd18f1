#include "interface/Serialize/FormatterLog.h"

#include "interface/Types/String.h"

#include <ostream>

namespace Serialize {

FormatterLog::FormatterLog(std::ostream* stream) : stream_(stream) {}

void FormatterLog::setStream(std::ostream* stream) {
    stream_ = stream;
}

std::string FormatterLog::hash(std::uint64_t value) {
    if (value == 0)
        return "NULL";
    std::uint32_t h = 0xDEADBABE;
    for (int round = 0; round < 4; ++round) {
        for (std::uint64_t digits = value; digits != 0; digits >>= 4) {
            const std::uint32_t digit = digits & 15;
            const std::uint32_t top = h >> 28;
            h = (h << 4) | top;
            h ^= ((top ^ digit) & 15) << 4;
        }
    }
    return {char('A' + ((h >> 24) & 15)), char('A' + ((h >> 16) & 15)), char('A' + ((h >> 8) & 15)),
            char('A' + (h & 15))};
}

template <class T>
void FormatterLog::writeValue(const T& value) {
    *stream_ << ' ' << value;
}

void FormatterLog::writeTag(const char* prefix, const void* pointer) {
    *stream_ << prefix << hash(reinterpret_cast<std::uintptr_t>(pointer));
}

void FormatterLog::write(const void* pointer) {
    writeTag(" ?", pointer);
}

void FormatterLog::write(const bool& value) {
    *stream_ << (value ? " Y" : " N");
}

void FormatterLog::write(const int& value) {
    writeValue(value);
}

void FormatterLog::write(const unsigned int& value) {
    writeValue(value);
}

void FormatterLog::write(const long long& value) {
    writeValue(value);
}

void FormatterLog::write(const unsigned long long& value) {
    writeValue(value);
}

void FormatterLog::write(const double& value) {
    writeValue(value);
}

void FormatterLog::write(const std::string& value) {
    writeValue(value);
}

void FormatterLog::write(const Types::String* value) {
    // The text ends at its first NUL character.
    *stream_ << ' ' << (value ? value->toUtf8().constData() : "<NULL>");
}

void FormatterLog::write(const Types::Image* value) {
    writeTag(" &", value);
}

void FormatterLog::write(const Types::Blob* value) {
    writeTag(" &", value);
}

void FormatterLog::write(const Name& marker) {
    *stream_ << ' ' << marker.name << ':';
}

void FormatterLog::write(const BodyStart& marker) {
    *stream_ << " { <" << marker.typeName << " oid=" << marker.id->value() << '>';
}

void FormatterLog::write(const BodyEnd& marker) {
    *stream_ << " /<" << marker.start->typeName << "> }";
}

void FormatterLog::write(const ObjectRef& marker) {
    *stream_ << " #" << hash(marker.id.value());
}

void FormatterLog::write(const ArrayStart& marker) {
    *stream_ << " [(" << marker.count << ')';
}

void FormatterLog::write(const ArrayEnd&) {
    *stream_ << " ]";
}

void FormatterLog::write(const ItemStart&) {}

void FormatterLog::write(const ItemEnd&) {
    *stream_ << ", ";
}

}  // namespace Serialize
