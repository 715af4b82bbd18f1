#pragma once

class QString;

namespace Effect {

class SettingsBuilders;

// The rows of the catalogue video effects, all run by the OGL implementation.
// The flying objects and the bokeh blur take their pictures from the two
// folders (each ending in a slash).
void AddCatalogueVideoSettings(SettingsBuilders& builders, const QString& flyingObjectsFolder,
                               const QString& blurMasksFolder);

}  // namespace Effect
