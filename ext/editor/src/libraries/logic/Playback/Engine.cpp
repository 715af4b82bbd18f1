#include "logic/Playback/Engine.h"

#include <playdeck/Control.h>

namespace Playback {

Controller::Engine::Engine(Controller* controller, const Playback::Object* playback)
    : QObject(controller), playback(playback), control(new Korvel::Player::Control) {}

Controller::Engine::~Engine() {
    control->disconnect(this);
    control->deleteLater();
}

}  // namespace Playback
