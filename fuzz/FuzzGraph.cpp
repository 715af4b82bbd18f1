#include "FuzzGraph.h"

#include <interface/Serialize/Predeclare.h>
#include <interface/Serialize/Resolver.h>
#include <interface/Serialize/SerializerFake.h>

namespace FuzzGraph {

void deleteGraph(Serialize::ISerializable* root) {
    Serialize::Resolver listed;
    Serialize::Predeclarator header;
    Serialize::SerializerFake(listed, header) & static_cast<const Serialize::ISerializable*>(root);
    for (const auto& entry : header.predeclarations)
        if (entry.poid.isNull())
            delete listed.find(entry.oid);
}

}  // namespace FuzzGraph
