#include "engine/core/Property.h"

#include <basekit/Exception.h>

#include <algorithm>
#include <charconv>

namespace Korvel::Core {

namespace {

[[noreturn]] void failReading(const std::string& name, const std::string& value, const char* kind) {
    KORVEL_THROW(Korvel::Exception(), "Property \"" + name + "\" does not hold " + kind + ": \"" + value + "\"");
}

bool parseInt64(const char* begin, const char* end, std::int64_t& out) {
    if (begin != end && *begin == '+')
        ++begin;
    const auto [last, error] = std::from_chars(begin, end, out);
    return begin != end && error == std::errc() && last == end;
}

}  // namespace

bool Property::ChildExists(const std::string& name) const {
    return std::any_of(children_.begin(), children_.end(), [&](const Property& c) { return c.name_ == name; });
}

const Property& Property::operator[](const std::string& name) const {
    for (const Property& child : children_)
        if (child.name_ == name)
            return child;
    KORVEL_THROW(Korvel::Exception(), "Property \"" + name_ + "\" has no child \"" + name + "\"");
}

Property& Property::operator[](const std::string& name) {
    for (Property& child : children_)
        if (child.name_ == name)
            return child;
    return children_.emplace_back(name);
}

std::int64_t Property::GetInt64() const {
    std::int64_t value = 0;
    if (!parseInt64(value_.data(), value_.data() + value_.size(), value))
        failReading(name_, value_, "a whole number");
    return value;
}

bool Property::GetBool() const {
    if (value_ == "true" || value_ == "1")
        return true;
    if (value_ == "false" || value_ == "0")
        return false;
    failReading(name_, value_, "a truth value");
}

Ratio Property::GetRatio() const {
    const char* begin = value_.data();
    const char* end = begin + value_.size();
    const char* slash = std::find(begin, end, '/');
    Ratio ratio;
    if (!parseInt64(begin, slash, ratio.num) || (slash != end && !parseInt64(slash + 1, end, ratio.den)))
        failReading(name_, value_, "a ratio");
    return ratio;
}

Property& Property::SetString(std::string value) {
    value_ = std::move(value);
    return *this;
}

Property& Property::SetInt64(std::int64_t value) {
    value_ = std::to_string(value);
    return *this;
}

Property& Property::SetBool(bool value) {
    value_ = value ? "true" : "false";
    return *this;
}

Property& Property::SetRatio(Ratio value) {
    value_ = std::to_string(value.num) + "/" + std::to_string(value.den);
    return *this;
}

}  // namespace Korvel::Core
