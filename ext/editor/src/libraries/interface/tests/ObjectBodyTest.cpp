#include <interface/Command/Object.h>
#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/IParser.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Serialize;

// Records the markers a walk produces, as text.
class RecordingFormatter : public IFormatter {
public:
    std::vector<std::string> calls;
    std::vector<const BodyStart*> starts;

    void write(const void*) override { calls.push_back("pointer"); }
    void write(const bool&) override { calls.push_back("bool"); }
    void write(const int&) override { calls.push_back("int"); }
    void write(const unsigned int&) override { calls.push_back("uint"); }
    void write(const long long&) override { calls.push_back("int64"); }
    void write(const unsigned long long&) override { calls.push_back("uint64"); }
    void write(const double&) override { calls.push_back("double"); }
    void write(const std::string&) override { calls.push_back("string"); }
    void write(const Types::String*) override { calls.push_back("String"); }
    void write(const Types::Image*) override { calls.push_back("Image"); }
    void write(const Types::Blob*) override { calls.push_back("Blob"); }
    void write(const Name& m) override { calls.push_back(std::string("Name ") + m.name); }
    void write(const BodyStart& m) override {
        starts.push_back(&m);
        calls.push_back(std::string("BodyStart ") + m.typeName + " " + std::to_string(m.id->value()));
    }
    void write(const BodyEnd& m) override {
        calls.push_back(m.start == starts.back() ? "BodyEnd" : "BodyEnd unmatched");
        starts.pop_back();
    }
    void write(const ObjectRef&) override { calls.push_back("ObjectRef"); }
    void write(const ArrayStart&) override { calls.push_back("ArrayStart"); }
    void write(const ArrayEnd&) override { calls.push_back("ArrayEnd"); }
    void write(const ItemStart&) override { calls.push_back("ItemStart"); }
    void write(const ItemEnd&) override { calls.push_back("ItemEnd"); }
};

class RecordingParser : public IParser {
public:
    std::vector<std::string> calls;

    void read(bool&) override {}
    void read(int&) override {}
    void read(unsigned int&) override {}
    void read(long long&) override {}
    void read(unsigned long long&) override {}
    void read(double&) override {}
    void read(std::string&) override {}
    void read(const Types::String*&) override {}
    void read(const Types::Image*&) override {}
    void read(const Types::Blob*&) override {}
    void read(const Name&) override {}
    void read(const BodyStart& m) override {
        calls.push_back(std::string("BodyStart ") + m.typeName + " " + std::to_string(m.id->value()));
    }
    void read(const BodyEnd&) override { calls.push_back("BodyEnd"); }
    void read(ObjectRef&) override {}
    void read(ArrayStart&) override {}
    void read(const ArrayEnd&) override {}
    void read(const ItemStart&) override {}
    void read(const ItemEnd&) override {}
};

template <class Interface>
class Writer : public Interface {
public:
    explicit Writer(IFormatter* f) : f_(f) {}
    Interface& operator&(const ISerializable& o) override { return *this; }
    Interface& operator&(const ISerializable*) override { return *this; }
    IFormatter* formatter() const override { return f_; }

private:
    IFormatter* f_;
};

class Reader : public IDeserializer {
public:
    explicit Reader(IParser* p) : p_(p) {}
    using IDeserializer::operator&;
    IDeserializer& operator&(ISerializable&) override { return *this; }
    IDeserializer& operator&(ISerializable*& o) override {
        o = nullptr;
        return *this;
    }
    IParser* parser() const override { return p_; }

private:
    IParser* p_;
};

TEST(ObjectBodyTest, FieldlessObjectFramesItsBodyWithNameAndId) {
    Command::Object object;
    const std::string start = "BodyStart Command::Object " + std::to_string(object.GetObjectId().value());
    const std::vector<std::string> expected{start, "BodyEnd"};

    RecordingFormatter written;
    Writer<ISerializer> writer(&written);
    object.Serialize(writer);
    EXPECT_EQ(written.calls, expected);

    RecordingFormatter logged;
    Writer<ILogger> logger(&logged);
    object.Logging(logger);
    EXPECT_EQ(logged.calls, expected);

    RecordingParser parsed;
    Reader reader(&parsed);
    object.Deserialize(reader);
    EXPECT_EQ(parsed.calls, expected);

    EXPECT_EQ(object.GetNameInArchive(), "Command::Object");
}

TEST(ObjectBodyTest, PointerToConstReadsThroughThePlainPointer) {
    RecordingParser parsed;
    Reader reader(&parsed);
    Command::Object object;
    const ISerializable* target = &object;
    reader & target;
    EXPECT_EQ(target, nullptr);
}

}  // namespace
