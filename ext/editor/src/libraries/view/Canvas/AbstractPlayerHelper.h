#pragma once

class ExclusiveClient;
class QWidget;

// What the tools may ask of the player: a place above the video for a bar
// of their own, shown while they hold the player's edit area.
class AbstractPlayerHelper {
public:
    virtual ~AbstractPlayerHelper() = default;

    // Attaches `client` to the edit area's exclusive service and takes over
    // `widget` (may be null); while the client holds the service the area
    // shows that widget, and it hides while a client without one holds it.
    virtual void registerClient(ExclusiveClient* client, QWidget* widget) = 0;
};
