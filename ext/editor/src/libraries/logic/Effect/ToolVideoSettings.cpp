#include "logic/Effect/ToolVideoSettings.h"

#include "logic/Effect/SettingsBuilders.h"

#include <interface/Effect/AutoEnhance.h>
#include <interface/Effect/ChromaKey.h>
#include <interface/Effect/Crop.h>
#include <interface/Effect/Cutaway.h>
#include <interface/Effect/FixVertVideo.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/ManualEnhance.h>
#include <interface/Effect/MaskConceal.h>
#include <interface/Effect/MaskHighlight.h>
#include <interface/Effect/Opacity.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Effect/SideBySide.h>
#include <interface/Effect/ToolSettingsBuilders.h>
#include <interface/Effect/Transpose.h>

namespace Effect {

void AddToolVideoSettings(SettingsBuilders& builders) {
    namespace ImplNames = Korvel::Proc::ImplNames;
    using Korvel::Proc::SettingsEffectFixVertVideo;
    builders.add(Id::AutoEnhance, ImplNames::DEFAULT, built<AutoEnhance>(&Build::settingsFor));
    builders.add(Id::ManualEnhance, ImplNames::DEFAULT, built<ManualEnhance>(&Build::settingsFor));
    builders.add(Id::PictureInPicture, ImplNames::OGL, built<PictureInPicture>(&Build::settingsFor));
    builders.add(Id::Cutaway, ImplNames::OGL, built<Cutaway>(&Build::settingsFor));
    builders.add(Id::SideBySide, ImplNames::OGL, built<SideBySide>(&Build::settingsFor));
    builders.add(Id::ChromaKey, ImplNames::OGL, built<ChromaKey>(&Build::settingsFor));
    builders.add(Id::Opacity, ImplNames::OGL, built<Opacity>(&Build::settingsFor));
    builders.add(Id::Crop, ImplNames::OGL, built<Crop>(&Build::settingsFor));
    builders.add(Id::Transpose, ImplNames::OGL, built<Transpose>(&Build::settingsFor));
    builders.add(
        Id::FixVertVideo, ImplNames::OGL,
        from<FixVertVideo, SettingsEffectFixVertVideo>(
            [](const FixVertVideo& effect, SettingsEffectFixVertVideo& settings, const Korvel::Conf::FrameInfo& frame) {
                settings = Build::settingsFor(effect, frame);
                return true;
            }));
    builders.add(Id::MaskConceal, ImplNames::OGL, built<MaskConceal>(&Build::settingsFor));
    builders.add(Id::MaskHighlight, ImplNames::OGL, built<MaskHighlight>(&Build::settingsFor));
}

}  // namespace Effect
