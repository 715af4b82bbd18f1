#pragma once

#include <logic/Playback/Controller.h>

#include <QtCore/QObject>

namespace Playback {

// What the controller keeps for one playback: its player control and the
// state of binding its streams. Deletes the control later (it may be
// emitting), after disconnecting it and taking its renderers away.
class Controller::Engine : public QObject {
public:
    Engine(Controller* controller, const Playback::Object* playback);
    ~Engine() override;

    enum Stage { Unbound = 1, Bound = 2 };

    // Null once the playback was removed.
    const Playback::Object* playback;
    // Null once the controller deleted it.
    Korvel::Player::Control* control;
    Stage stage = Unbound;
    bool mediaValid = false;
    bool inStateChange = false;
    bool positionUpdating = false;
    // The player reached the end of the media, and no seek moved it since.
    bool atEnd = false;
    int updateDepth = 0;
};

}  // namespace Playback
