#include "logic/Effect/Register.h"

#include "logic/Effect/Registrator.h"
#include "logic/Effect/SettingsFactory.h"

#include <interface/Effect/Helper.h>
#include <settings/Folders.h>

namespace Effect {

void Register() {
    static SettingsFactory factory(Settings::flyingObjectsPath(), Settings::blurMasksPath());
    static Helper helper;
    Registrator::instance()->registerVideoEffects();
    Registrator::instance()->registerAudioEffects();
}

}  // namespace Effect
