#include "interface/Effect/MimeType.h"

#include "interface/Effect/Object.h"

namespace Effect {

const Types::String& mimeTypeOf(const Object& effect) {
    return effect.type() == 1 ? *Object::audioMimeType : *Object::videoMimeType;
}

}  // namespace Effect
