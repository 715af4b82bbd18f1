#include "interface/Serialize/GraphObjects.h"

#include "interface/Serialize/ISerializable.h"
#include "interface/Serialize/Predeclare.h"
#include "interface/Serialize/Resolver.h"
#include "interface/Serialize/SerializerFake.h"

namespace Serialize {

std::vector<ISerializable*> ownObjectsOf(ISerializable* root) {
    std::vector<ISerializable*> objects;
    if (!root)
        return objects;
    Resolver listed;
    Predeclarator header;
    SerializerFake(listed, header) & static_cast<const ISerializable*>(root);
    for (const Predeclare& entry : header.predeclarations)
        if (entry.poid.isNull())
            // The graph was read by the caller: none of its objects is const.
            objects.push_back(const_cast<ISerializable*>(listed.find(entry.oid)));
    return objects;
}

void deleteGraph(ISerializable* root) {
    for (ISerializable* object : ownObjectsOf(root))
        delete object;
}

}  // namespace Serialize
