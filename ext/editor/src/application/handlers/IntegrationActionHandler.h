#pragma once

#include <appaids/ActionParser.h>

// Gives the buttons with the property "integrationTag" a click that starts
// the companion capture application of the tag when it is installed:
// "tessivo" the video capture application, "vessaro" the screen recorder.
// Other values are left alone. GUI thread.
class IntegrationActionHandler : public Korvel::App::AbstractActionHandler {
    Q_OBJECT

public:
    explicit IntegrationActionHandler(QObject* parent = nullptr);

    void HandleAction(QAction*) override {}
    // Each call connects the button once more.
    void HandleButton(QAbstractButton* button) override;

public slots:
    void runTessivo();
    void runVessaro();
};
