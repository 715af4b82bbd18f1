#pragma once

class QString;

namespace Bundle {

// Whether `name` names a content inside its bundle: relative, with "/"
// between folders, and with no part ".." that would climb out of the bundle.
// Empty names, absolute names, names that hold a backslash or a NUL character
// and names of the bundle itself (".", "a/..") are refused.
bool IsInsideName(const QString& name);

}  // namespace Bundle
