#pragma once

namespace Effect {

// Brings up the effects catalogue at start-up, once, after the collection
// controllers: makes the settings factory and the effect helper that live
// to the process's end, then registers the built-in video and audio presets.
void Register();

}  // namespace Effect
