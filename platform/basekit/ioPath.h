#pragma once

#include <string>
#include <utility>

namespace Korvel {

// A file path at the engine's interfaces, held as UTF-8 text.
class ioPath {
public:
    ioPath() = default;
    explicit ioPath(std::string utf8) : text_(std::move(utf8)) {}

    const std::string& string() const { return text_; }
    bool empty() const { return text_.empty(); }

    bool operator==(const ioPath& other) const { return text_ == other.text_; }
    bool operator!=(const ioPath& other) const { return text_ != other.text_; }

private:
    std::string text_;
};

}  // namespace Korvel
