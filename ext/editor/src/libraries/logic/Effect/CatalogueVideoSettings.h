#pragma once

namespace Effect {

class SettingsBuilders;

// The rows of the catalogue video effects, all run by the OGL implementation.
void AddCatalogueVideoSettings(SettingsBuilders& builders);

}  // namespace Effect
