#include "interface/Serialize/SameBody.h"

#include "interface/Serialize/IFormatter.h"
#include "interface/Serialize/ISerializable.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Serialize {

namespace {

// Lists every element of a walk as text, leaving out object ids.
class Listing : public IFormatter, public ISerializer {
public:
    std::vector<std::string> items;

    void write(const void* pointer) override { add("p", pointerText(pointer)); }
    void write(const bool& value) override { add("b", value ? "1" : "0"); }
    void write(const int& value) override { add("i", std::to_string(value)); }
    void write(const unsigned int& value) override { add("u", std::to_string(value)); }
    void write(const long long& value) override { add("l", std::to_string(value)); }
    void write(const unsigned long long& value) override { add("q", std::to_string(value)); }
    void write(const double& value) override {
        char text[64];
        std::snprintf(text, sizeof text, "%a", value);
        add("d", text);
    }
    void write(const std::string& value) override { add("s", value); }
    void write(const Types::String* value) override { add("S", pointerText(value)); }
    void write(const Types::Image* value) override { add("I", pointerText(value)); }
    void write(const Types::Blob* value) override { add("B", pointerText(value)); }
    void write(const Name& marker) override { add("n", marker.name); }
    void write(const BodyStart& marker) override { add("{", marker.typeName); }
    void write(const BodyEnd&) override { add("}", ""); }
    void write(const ObjectRef& marker) override { add("r", std::to_string(marker.id.value())); }
    void write(const ArrayStart& marker) override { add("[", std::to_string(marker.count)); }
    void write(const ArrayEnd&) override { add("]", ""); }
    void write(const ItemStart& marker) override { add("(", std::to_string(marker.index)); }
    void write(const ItemEnd&) override { add(")", ""); }

    ISerializer& operator&(const ISerializable& object) override {
        object.Serialize(*this);
        return *this;
    }
    ISerializer& operator&(const ISerializable* object) override {
        add("o", pointerText(object));
        return *this;
    }
    IFormatter* formatter() const override { return const_cast<Listing*>(this); }

private:
    void add(const char* kind, const std::string& text) { items.push_back(kind + text); }
    static std::string pointerText(const void* pointer) {
        return std::to_string(reinterpret_cast<unsigned long long>(pointer));
    }
};

std::vector<std::string> listing(const ISerializable& object) {
    Listing list;
    object.Serialize(list);
    return list.items;
}

}  // namespace

bool sameBody(const ISerializable& a, const ISerializable& b) {
    return &a == &b || listing(a) == listing(b);
}

}  // namespace Serialize
