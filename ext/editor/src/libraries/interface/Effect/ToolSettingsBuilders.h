#pragma once

#include <engine/FrameInfo.h>
#include <engine/effects/SettingsEffectChromakey.h>
#include <engine/effects/SettingsEffectFixVertVideo.h>
#include <engine/effects/SettingsEffectMagicEnhance.h>
#include <engine/effects/SettingsEffectMask.h>
#include <engine/effects/SettingsEffectOpacity.h>
#include <engine/effects/SettingsEffectSubFrame.h>
#include <engine/effects/SettingsEffectTransform.h>
#include <engine/effects/SettingsEffectTranspose.h>

namespace Effect {
class AutoEnhance;
class ChromaKey;
class Crop;
class Cutaway;
class FixVertVideo;
class ManualEnhance;
class MaskConceal;
class MaskHighlight;
class Opacity;
class PictureInPicture;
class SideBySide;
class Transpose;
}  // namespace Effect

// The engine settings of the editing tools' video effects.
namespace Effect::Build {

Korvel::Proc::SettingsEffectMagicEnhance settingsFor(const AutoEnhance& effect);
Korvel::Proc::SettingsEffectMagicEnhance settingsFor(const ManualEnhance& effect);
Korvel::Proc::SettingsEffectTransform settingsFor(const PictureInPicture& effect);
Korvel::Proc::SettingsEffectTransform settingsFor(const Crop& effect);
Korvel::Proc::SettingsEffectSubFrame settingsFor(const Cutaway& effect);
Korvel::Proc::SettingsEffectSubFrame settingsFor(const SideBySide& effect);
Korvel::Proc::SettingsEffectChromakey settingsFor(const ChromaKey& effect);
Korvel::Proc::SettingsEffectOpacity settingsFor(const Opacity& effect);
Korvel::Proc::SettingsEffectTranspose settingsFor(const Transpose& effect);
Korvel::Proc::SettingsEffectFixVertVideo settingsFor(const FixVertVideo& effect,
                                                     const Korvel::Conf::FrameInfo& frameInfo);
Korvel::Proc::SettingsEffectMask settingsFor(const MaskConceal& effect);
Korvel::Proc::SettingsEffectMask settingsFor(const MaskHighlight& effect);

// Quarter turns clockwise (0 to 3) for a rotation of `angle` degrees, any
// integer: brought into 0 to 359 first, then to the nearest quarter.
int quarterTurns(int angle);
// The rotation settings for `angle` degrees clockwise, any integer.
Korvel::Proc::SettingsEffectTranspose rotationSettings(int angle);

}  // namespace Effect::Build
