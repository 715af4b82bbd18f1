#pragma once

#include <interface/Serialize/GraphWalker.h>

namespace Serialize {

// The text dump: walks a graph as the graph writer does, without the
// header, through each object's Logging. It remembers what it has printed
// across root calls, so a later dump prints those objects as tags only.
class Logger : public GraphWalker<ILogger, false> {
public:
    using GraphWalker::GraphWalker;

    // Lets the next dump print the object and the objects it holds directly
    // by value in full again; null is ignored.
    void Forget(const ISerializable* object);
};

}  // namespace Serialize
