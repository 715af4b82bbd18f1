#pragma once

#include <interface/FilmStrip/Object.h>
#include <interface/Message/Types/Messages.h>

// Film strips have no named messages: every message about a strip is one of
// the eight object-view messages of FilmStrip::Object, routed by the strip.
// The film strip controller is subscribed to every strip and accepts each
// new one by making an engine for it; the engine owns the strip, extracts
// its frames, publishes its changes and answers its remove request.
