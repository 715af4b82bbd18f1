#pragma once

class QString;

namespace Stabilization {

class Object;

// The name stem of the stabilized copy of a source part: 32 upper-case
// hexadecimal digits of the MD5 digest of the stream's `description`, the
// source file's name, size and modification time, and the parameters
// (stabilizer values, source position and `duration`) when there are any.
// Equal inputs on an unchanged file give the same stem.
QString stabilizedStem(const QString& description, const QString& sourcePath, const Object* parameters,
                       long long duration);

}  // namespace Stabilization
