#pragma once

#include <interface/Serialize/GraphWalker.h>

namespace Serialize {

// The graph writer: writes every object's body once, every pointer as a
// reference, behind a header that lists every object of the graph.
class Serializer : public GraphWalker<ISerializer, true> {
public:
    using GraphWalker::GraphWalker;
};

}  // namespace Serialize
