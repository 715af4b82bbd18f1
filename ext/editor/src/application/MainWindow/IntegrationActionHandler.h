#pragma once

#include <QtCore/QObject>

class QAbstractButton;

namespace Action {
class ControlAvailabilityController;
}
namespace IPC {
class Controller;
}

// The buttons that start the companion capture applications, by their
// "integrationTag" ("vessaro": the screen recorder, "tessivo": the video
// capture application): a click starts the installed companion, and their
// availability follows the controller's start state. GUI thread.
class IntegrationActionHandler : public QObject {
public:
    IntegrationActionHandler(IPC::Controller& controller, Action::ControlAvailabilityController& availability,
                             QObject* parent);

    // A button without a known tag is left alone.
    void addButton(QAbstractButton* button);

private:
    void start(const QString& tag);

    IPC::Controller& controller_;
};
