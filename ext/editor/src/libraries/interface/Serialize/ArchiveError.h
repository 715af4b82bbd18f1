#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Serialize {

// A place in a document's text, counted from 1; 0 when not known.
struct DocumentPosition {
    long long line = 0;
    long long column = 0;
};

// A document that cannot be read, or a value that the archive cannot hold.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The text followed by the place where the document went wrong.
    ArchiveError(const std::string& text, const DocumentPosition& position);

    // Where the document went wrong; line 0 when not known.
    const DocumentPosition& position() const { return position_; }

private:
    DocumentPosition position_;
};

// A reference to an object of another class than its member's: a
// std::bad_cast that says where.
class WrongClassError : public std::bad_cast {
public:
    explicit WrongClassError(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

[[noreturn]] void ThrowWrongClass(const DocumentPosition& position);

}  // namespace Serialize
