#pragma once

class QByteArray;

namespace Types {
class Image;
}

namespace Serialize {

// The stored form of an image beside an archive: PNG bytes of its pixels as
// archives have always carried them (see ContentCoding.cpp). An encoding that
// fails gives empty bytes.
QByteArray EncodeImage(const Types::Image& image);

// The largest picture decoded: pixels a side, and pixels in all.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 256LL * 1000 * 1000;

// A new image decoded from PNG bytes, or null when they do not decode or
// their header states a picture past the limits above (checked before any
// pixel memory is taken); the caller owns it.
const Types::Image* DecodeImage(const QByteArray& bytes);

}  // namespace Serialize
