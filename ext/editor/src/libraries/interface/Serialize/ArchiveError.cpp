#include <interface/Serialize/ArchiveError.h>

namespace Serialize {

namespace {

// The text followed by " (line L, column C)", or the text alone when the
// position is not known.
std::string Located(const std::string& text, const DocumentPosition& position) {
    if (position.line <= 0)
        return text;
    return text + " (line " + std::to_string(position.line) + ", column " + std::to_string(position.column) + ")";
}

}  // namespace

ArchiveError::ArchiveError(const std::string& text, const DocumentPosition& position)
    : std::runtime_error(Located(text, position)), position_(position) {}

void ThrowWrongClass(const DocumentPosition& position) {
    throw WrongClassError(
        Located("The archive is damaged: a reference names an object of another class", position));
}

}  // namespace Serialize
