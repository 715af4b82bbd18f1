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

// A new image decoded from PNG bytes, or null when they do not decode; the
// caller owns it.
const Types::Image* DecodeImage(const QByteArray& bytes);

}  // namespace Serialize
