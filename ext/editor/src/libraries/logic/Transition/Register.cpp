#include "logic/Transition/Register.h"

#include "logic/Transition/Registrator.h"
#include "logic/Transition/SettingsFactory.h"

namespace Transition {

void Register() {
    static SettingsFactory factory;
    Registrator::instance()->registerTransitions();
}

}  // namespace Transition
