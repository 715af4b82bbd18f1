#pragma once

// A recording of formatter calls that a parser replays in the same order,
// like Tape, in 16 bytes an event with the texts kept once each: small
// enough for graphs of a million objects. It records the values that the
// sample classes and the header write; other kinds are std::logic_error.

#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/IParser.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Reel {

class Recording : public Serialize::IFormatter, public Serialize::IParser {
public:
    std::size_t size() const { return marks_.size(); }
    bool atEnd() const { return next_ == marks_.size(); }

    void write(const void*) override { unrecorded(); }
    void write(const bool& v) override { put(Kind::Bool, v); }
    void write(const int& v) override { put(Kind::Int, std::uint64_t(std::int64_t(v))); }
    void write(const unsigned int&) override { unrecorded(); }
    void write(const long long&) override { unrecorded(); }
    void write(const unsigned long long&) override { unrecorded(); }
    void write(const double& v) override {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put(Kind::Double, bits);
    }
    void write(const std::string& v) override { put(Kind::String, 0, v); }
    void write(const Types::String*) override { unrecorded(); }
    void write(const Types::Image*) override { unrecorded(); }
    void write(const Types::Blob*) override { unrecorded(); }
    void write(const Serialize::Name& m) override { put(Kind::Name, 0, m.name); }
    void write(const Serialize::BodyStart& m) override { put(Kind::Body, m.id->value(), m.typeName); }
    void write(const Serialize::BodyEnd&) override { put(Kind::BodyEnd); }
    void write(const Serialize::ObjectRef& m) override { put(Kind::Ref, m.id.value()); }
    void write(const Serialize::ArrayStart& m) override { put(Kind::Array, std::uint64_t(m.count)); }
    void write(const Serialize::ArrayEnd&) override { put(Kind::ArrayEnd); }
    void write(const Serialize::ItemStart& m) override { put(Kind::Item, m.index); }
    void write(const Serialize::ItemEnd&) override { put(Kind::ItemEnd); }

    void read(bool& v) override { v = take(Kind::Bool).number != 0; }
    void read(int& v) override { v = int(std::int64_t(take(Kind::Int).number)); }
    void read(unsigned int&) override { unrecorded(); }
    void read(long long&) override { unrecorded(); }
    void read(unsigned long long&) override { unrecorded(); }
    void read(double& v) override {
        const std::uint64_t bits = take(Kind::Double).number;
        std::memcpy(&v, &bits, sizeof v);
    }
    void read(std::string& v) override { v = texts_[take(Kind::String).text]; }
    void read(const Types::String*&) override { unrecorded(); }
    void read(const Types::Image*&) override { unrecorded(); }
    void read(const Types::Blob*&) override { unrecorded(); }
    void read(const Serialize::Name& m) override { expectText(take(Kind::Name), m.name); }
    void read(const Serialize::BodyStart& m) override { expectText(take(Kind::Body), m.typeName); }
    void read(const Serialize::BodyEnd&) override { take(Kind::BodyEnd); }
    void read(Serialize::ObjectRef& m) override { m.id = Serialize::ObjectId(take(Kind::Ref).number); }
    void read(Serialize::ArrayStart& m) override { m.count = std::int32_t(take(Kind::Array).number); }
    void read(const Serialize::ArrayEnd&) override { take(Kind::ArrayEnd); }
    void read(const Serialize::ItemStart& m) override {
        if (take(Kind::Item).number != m.index)
            throw std::runtime_error("reel: item index out of order");
    }
    void read(const Serialize::ItemEnd&) override { take(Kind::ItemEnd); }

private:
    enum class Kind : std::uint8_t { Bool, Int, Double, String, Name, Body, BodyEnd, Ref, Array, ArrayEnd, Item, ItemEnd };
    struct Mark {
        Kind kind;
        std::uint32_t text;
        std::uint64_t number;
    };

    [[noreturn]] static void unrecorded() { throw std::logic_error("reel: a kind of value it does not record"); }

    void put(Kind kind, std::uint64_t number = 0, const std::string& text = {}) {
        auto at = textIds_.find(text);
        if (at == textIds_.end()) {
            at = textIds_.emplace(text, static_cast<std::uint32_t>(texts_.size())).first;
            texts_.push_back(text);
        }
        marks_.push_back({kind, at->second, number});
    }

    const Mark& take(Kind kind) {
        if (next_ >= marks_.size())
            throw std::runtime_error("reel: ran out");
        if (marks_[next_].kind != kind)
            throw std::runtime_error("reel: another kind of event");
        return marks_[next_++];
    }

    void expectText(const Mark& mark, const char* text) const {
        if (texts_[mark.text] != text)
            throw std::runtime_error("reel: expected " + std::string(text) + ", found " + texts_[mark.text]);
    }

    std::deque<Mark> marks_;
    std::size_t next_ = 0;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::uint32_t> textIds_;
};

}  // namespace Reel
