#pragma once

#include <iosfwd>
#include <optional>

namespace Korvel::FF {

// The EXIF orientation (1 to 8 when valid, any stored number otherwise) of
// the picture file read by `file`: a JPEG's APP1 block, a PNG's eXIf chunk,
// or a TIFF file's first directory. Nothing when the file has no EXIF data
// or no orientation in it. Throws ProcException when the EXIF data is
// damaged.
std::optional<int> ReadExifOrientation(std::istream& file);

}  // namespace Korvel::FF
