#pragma once

namespace Serialize {
class ISerializable;
}

namespace FuzzGraph {

// Deletes every object of a graph read back that was allocated on its own
// (not held by value): the sample classes do not own what they point to.
void deleteGraph(Serialize::ISerializable* root);

}  // namespace FuzzGraph
