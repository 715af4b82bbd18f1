#include "interface/Serialize/Registrator.h"

#include "interface/Serialize/ObjectFactory.h"

namespace Serialize {

Registrator::Registrator(const char* name, const BaseCreator* creator) {
    ObjectFactory().RegisterType(name, creator);
}

Registrator::Registrator(bool) {}

}  // namespace Serialize
