#pragma once

// An in-memory recording of formatter calls that a parser can replay in the
// same order: tests the graph layer apart from any document format.

#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/IParser.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tape {

struct Event {
    std::string kind;  // "Name", "BodyStart", "int32_t", ...
    std::string text;  // key, type name, string value
    std::uint64_t number = 0;
    double real = 0;
    const void* pointer = nullptr;

    // One line per event, for comparing whole sequences.
    std::string line() const {
        if (kind == "BodyStart" || kind == "Name" || kind == "String")
            return kind + " " + text + (kind == "BodyStart" ? " " + std::to_string(number) : "");
        if (kind == "ObjectRef" || kind == "Array" || kind == "Item" || kind == "int32_t" ||
            kind == "bool" || kind == "uint32_t" || kind == "int64_t" || kind == "uint64_t")
            return kind + " " + std::to_string(number);
        return kind;
    }
};

class Formatter : public Serialize::IFormatter {
public:
    std::vector<Event> events;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const Event& e : events)
            out.push_back(e.line());
        return out;
    }

    void write(const void* p) override { events.push_back({"pointer", "", 0, 0, p}); }
    void write(const bool& v) override { events.push_back({"bool", "", v}); }
    void write(const int& v) override { events.push_back({"int32_t", "", std::uint64_t(std::int64_t(v))}); }
    void write(const unsigned int& v) override { events.push_back({"uint32_t", "", v}); }
    void write(const long long& v) override { events.push_back({"int64_t", "", std::uint64_t(v)}); }
    void write(const unsigned long long& v) override { events.push_back({"uint64_t", "", v}); }
    void write(const double& v) override { events.push_back({"double", "", 0, v}); }
    void write(const std::string& v) override { events.push_back({"String", v}); }
    void write(const Types::String* v) override { events.push_back({"StringPtr", "", 0, 0, v}); }
    void write(const Types::Image* v) override { events.push_back({"ImageRef", "", 0, 0, v}); }
    void write(const Types::Blob* v) override { events.push_back({"BlobRef", "", 0, 0, v}); }
    void write(const Serialize::Name& m) override { events.push_back({"Name", m.name}); }
    void write(const Serialize::BodyStart& m) override {
        events.push_back({"BodyStart", m.typeName, m.id->value()});
    }
    void write(const Serialize::BodyEnd&) override { events.push_back({"BodyEnd", ""}); }
    void write(const Serialize::ObjectRef& m) override { events.push_back({"ObjectRef", "", m.id.value()}); }
    void write(const Serialize::ArrayStart& m) override {
        events.push_back({"Array", "", std::uint64_t(std::int64_t(m.count))});
    }
    void write(const Serialize::ArrayEnd&) override { events.push_back({"ArrayEnd", ""}); }
    void write(const Serialize::ItemStart& m) override { events.push_back({"Item", "", m.index}); }
    void write(const Serialize::ItemEnd&) override { events.push_back({"ItemEnd", ""}); }
};

// Replays events in order; each read takes the next event, which must be of
// the kind the reader expects.
class Parser : public Serialize::IParser {
public:
    explicit Parser(std::vector<Event> events) : events_(std::move(events)) {}
    bool atEnd() const { return next_ == events_.size(); }

    void read(bool& v) override { v = take("bool").number != 0; }
    void read(int& v) override { v = int(std::int64_t(take("int32_t").number)); }
    void read(unsigned int& v) override { v = unsigned(take("uint32_t").number); }
    void read(long long& v) override { v = (long long)take("int64_t").number; }
    void read(unsigned long long& v) override { v = take("uint64_t").number; }
    void read(double& v) override { v = take("double").real; }
    void read(std::string& v) override { v = take("String").text; }
    void read(const Types::String*& v) override { v = static_cast<const Types::String*>(take("StringPtr").pointer); }
    void read(const Types::Image*& v) override { v = static_cast<const Types::Image*>(take("ImageRef").pointer); }
    void read(const Types::Blob*& v) override { v = static_cast<const Types::Blob*>(take("BlobRef").pointer); }
    void read(const Serialize::Name& m) override { expectText(take("Name"), m.name); }
    void read(const Serialize::BodyStart& m) override { expectText(take("BodyStart"), m.typeName); }
    void read(const Serialize::BodyEnd&) override { take("BodyEnd"); }
    void read(Serialize::ObjectRef& m) override { m.id = Serialize::ObjectId(take("ObjectRef").number); }
    void read(Serialize::ArrayStart& m) override { m.count = std::int32_t(take("Array").number); }
    void read(const Serialize::ArrayEnd&) override { take("ArrayEnd"); }
    void read(const Serialize::ItemStart& m) override {
        if (take("Item").number != m.index)
            throw std::runtime_error("tape: item index out of order");
    }
    void read(const Serialize::ItemEnd&) override { take("ItemEnd"); }

private:
    const Event& take(const char* kind) {
        if (next_ >= events_.size())
            throw std::runtime_error(std::string("tape: ran out reading ") + kind);
        const Event& e = events_[next_++];
        if (e.kind != kind)
            throw std::runtime_error("tape: expected " + std::string(kind) + ", found " + e.kind);
        return e;
    }
    static void expectText(const Event& e, const std::string& text) {
        if (e.text != text)
            throw std::runtime_error("tape: expected " + text + ", found " + e.text);
    }

    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace Tape
