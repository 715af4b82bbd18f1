#pragma once

namespace Transition {

// Brings up the transitions catalogue at start-up, once, after the
// collection controllers: makes the settings factory that lives to the
// process's end and registers the built-in presets and packs.
void Register();

}  // namespace Transition
