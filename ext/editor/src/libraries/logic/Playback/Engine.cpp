#include "logic/Playback/Engine.h"

#include <playdeck/Control.h>

namespace Playback {

Controller::Engine::Engine(Controller* controller, const Playback::Object* playback)
    : QObject(controller), playback(playback), control(new Korvel::Player::Control) {}

Controller::Engine::~Engine() {
    if (!control)
        return;
    control->disconnect(this);
    // The renderers belong to the outputs, which may go before the control.
    control->setRenderers(nullptr, nullptr);
    control->deleteLater();
}

}  // namespace Playback
