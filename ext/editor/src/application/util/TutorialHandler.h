#pragma once

#include "util/TutorialConditions.h"

#include <QtCore/QObject>

#include <memory>

class QWidget;

// Shows the due tutorials over the main window, one overlay per tutorial
// made on first need. While an overlay shows, the rest of the program
// hears so, the player shows no composition, and the overlay keeps the
// keyboard; Escape or a click closes it. How the two start-up tutorials
// were closed goes to the usage statistics. A child of the main window;
// the overlays are children of the window too.
class TutorialHandler : public QObject {
public:
    explicit TutorialHandler(QWidget* mainWindow);
    ~TutorialHandler() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(TutorialConditions::Tutorial tutorial);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
