#pragma once

#include <QtCore/QString>

namespace Resource {
class Registrator;
}

namespace Overlay {

class Preset;

// The clips that the video items of stock presets play. A stock preset
// names each clip by its path relative to its stock folder; the still
// picture shown before the clip plays lies beside it as a PNG file.
namespace StickerClips {

// The still picture of the clip at `clipPath`.
QString stillOf(const QString& clipPath);

// Registers, with the resource controller, the clip and still picture of
// every video item of `preset` under the item's resource name. False, with
// nothing registered, when a clip is missing from `stockFolder` (or names a
// place outside it): such a preset is not to be listed.
bool registerClips(const Preset& preset, const QString& stockFolder, Resource::Registrator& registrator);

}  // namespace StickerClips

}  // namespace Overlay
