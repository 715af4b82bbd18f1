#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Core {

// A ratio of two whole numbers, such as a frame rate.
struct Ratio {
    std::int64_t num = 0;
    std::int64_t den = 1;

    bool operator==(const Ratio& other) const { return num == other.num && den == other.den; }
};

// A named tree of text values: the engine's descriptions of formats, codecs
// and metadata. Children keep their order and are found by exact name.
// Values are held as text and converted when read; a text that does not
// convert makes the reading throw Korvel::Exception.
//
// A property is a plain value: copies are deep, and a tree that no thread
// changes may be read from many at once.
class Property {
public:
    Property() = default;
    explicit Property(std::string name) : name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }

    bool ChildExists(const std::string& name) const;
    // The child of that name; the const form throws when there is none, the
    // other adds an empty child at the end.
    const Property& operator[](const std::string& name) const;
    Property& operator[](const std::string& name);
    const std::vector<Property>& GetChildren() const { return children_; }

    // No value text and no children.
    bool IsEmpty() const { return value_.empty() && children_.empty(); }

    const std::string& GetString() const { return value_; }
    // A decimal whole number, with an optional sign.
    std::int64_t GetInt64() const;
    // "true" or "1", "false" or "0".
    bool GetBool() const;
    // "num/den", or a whole number for den 1.
    Ratio GetRatio() const;

    Property& SetString(std::string value);
    Property& SetInt64(std::int64_t value);
    Property& SetBool(bool value);
    Property& SetRatio(Ratio value);

private:
    std::string name_;
    std::string value_;
    std::vector<Property> children_;
};

}  // namespace Korvel::Core
