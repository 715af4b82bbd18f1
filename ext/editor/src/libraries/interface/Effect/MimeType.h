#pragma once

namespace Types {
class String;
}

namespace Effect {

class Object;

// The drag and drop type under which the effect's archive travels: that of
// audio effects for the audio kind, of video effects otherwise.
const Types::String& mimeTypeOf(const Object& effect);

}  // namespace Effect
