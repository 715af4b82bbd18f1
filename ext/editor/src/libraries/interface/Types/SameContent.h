#pragma once

namespace Types {

class String;
class Image;
class Blob;

// Content held by pointer compares by what it holds, not by address: both
// null, or both set with the same text, the same pixels (whatever the
// pixel format) or the same bytes.
bool sameContent(const String* a, const String* b);
bool sameContent(const Image* a, const Image* b);
bool sameContent(const Blob* a, const Blob* b);

}  // namespace Types
