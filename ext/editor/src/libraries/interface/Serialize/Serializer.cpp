#include "interface/Serialize/Serializer.h"

namespace Serialize {

ISerializer* ISerializer::MakeSerializer(IFormatter& formatter) {
    return new Serializer(formatter);
}

}  // namespace Serialize
