#include "FuzzGraph.h"

#include <interface/Serialize/GraphObjects.h>

namespace FuzzGraph {

void deleteGraph(Serialize::ISerializable* root) {
    Serialize::deleteGraph(root);
}

}  // namespace FuzzGraph
