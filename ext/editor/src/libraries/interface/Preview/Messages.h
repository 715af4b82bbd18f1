#pragma once

#include <interface/Message/Types/Messages.h>
#include <interface/Preview/Object.h>

// Previews have no named messages: every message about a preview is one of
// the eight object-view messages of its type Preview::Object<X>, routed by
// the preview object. The controller of X is subscribed to every preview of
// X and accepts each new one by making an engine for it; the engine owns
// the preview, answers its change and remove requests and publishes its
// notifications. Preview::Object<Types::String> routes no message.
