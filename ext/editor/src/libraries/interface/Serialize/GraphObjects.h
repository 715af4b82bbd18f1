#pragma once

#include <vector>

namespace Serialize {

class ISerializable;

// The objects of a graph read from an archive that were allocated on their
// own (the root included, parts held by value left out), each once, in the
// order a depth-first walk from the root meets them. Strings, images and
// blobs are not objects of the graph: they belong to the reading's storage.
std::vector<ISerializable*> ownObjectsOf(ISerializable* root);

// Deletes every object ownObjectsOf lists; for graphs whose classes do not
// own what they point to. Null deletes nothing.
void deleteGraph(ISerializable* root);

}  // namespace Serialize
