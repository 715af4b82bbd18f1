#pragma once

class QString;

namespace Effect::Pictures {

// Side of the square pictures of the flying-objects presets (coloured
// shapes) and of the bokeh-blur presets (white shapes whose alpha is the
// highlight's form), both on a transparent ground.
constexpr int kFlyingObjectSize = 128;
constexpr int kBlurMaskSize = 64;

// Paints every picture the flying-objects and bokeh-blur presets read into
// the two folders, each ending in a slash, creating them when missing.
// False when a folder or file could not be written.
bool write(const QString& flyingObjectsFolder, const QString& blurMasksFolder);

}  // namespace Effect::Pictures
