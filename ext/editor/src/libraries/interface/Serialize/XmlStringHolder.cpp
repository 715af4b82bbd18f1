#include <interface/Serialize/XmlStringHolder.h>

namespace Serialize {

const XmlStringHolder g_holder;

}  // namespace Serialize
