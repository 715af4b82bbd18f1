#pragma once

#include <cstdint>
#include <functional>

namespace Serialize {

// Process-wide identity of a serializable object; 0 stands for no object.
class ObjectId {
public:
    constexpr ObjectId() = default;
    constexpr explicit ObjectId(std::uint64_t value) : value_(value) {}

    constexpr std::uint64_t value() const { return value_; }
    constexpr bool isNull() const { return value_ == 0; }

    friend constexpr bool operator==(ObjectId a, ObjectId b) { return a.value_ == b.value_; }
    friend constexpr bool operator!=(ObjectId a, ObjectId b) { return a.value_ != b.value_; }
    friend constexpr bool operator<(ObjectId a, ObjectId b) { return a.value_ < b.value_; }

private:
    std::uint64_t value_ = 0;
};

}  // namespace Serialize

template <>
struct std::hash<Serialize::ObjectId> {
    std::size_t operator()(Serialize::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>()(id.value());
    }
};
