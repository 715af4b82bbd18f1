#include "interface/Serialize/Predeclare.h"

#include "interface/Serialize/Walkers.h"

namespace Serialize {

template <class Archive>
void Predeclare::InteractionWithArchive(Archive& archive) {
    archive & Name{"typeName"} & typeName;
    archive & Name{"oid"} & oid;
    archive & Name{"poid"} & poid;
    archive & Name{"refs"} & refs;
}

template <class Archive>
void Predeclarator::InteractionWithArchive(Archive& archive) {
    archive & Name{"predeclarations"} & predeclarations;
}

SERIALIZE_DEFINE(Predeclare, "Predeclare")
SERIALIZE_DEFINE(Predeclarator, "Predeclarator")

}  // namespace Serialize
