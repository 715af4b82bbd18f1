#pragma once

namespace Effect {

class SettingsBuilders;

// The rows of the editing tools' video effects: colour correction on the
// DEFAULT implementation, the others on OGL.
void AddToolVideoSettings(SettingsBuilders& builders);

}  // namespace Effect
