#pragma once

namespace Serialize {

class ISerializable;

// Whether two objects write the same body: the same type names, keys and
// values, objects held by value compared the same way and objects held by
// pointer by address. Object ids take no part, so a copy has the body of
// its original.
bool sameBody(const ISerializable& a, const ISerializable& b);

}  // namespace Serialize
