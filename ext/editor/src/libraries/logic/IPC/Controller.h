#pragma once

#include <QtCore/QObject>

#include <memory>

namespace IPC {

// The editor's side of the suite: starts the companion capture applications
// (the screen recorder and the video capture application) and opens what
// they hand back once the main window is ready. One per process, GUI thread.
class Controller : public QObject {
    Q_OBJECT

public:
    static Controller* instance();
    static void destroy();
    // The controller if instance() made one, else null.
    static Controller* existing();

    bool isAvailableVX() const;
    bool isAvailableTQ() const;
    void runVX();
    void runTQ();
    bool canStartVX() const;
    bool canStartTQ() const;
    bool isAlone() const;

    // How long a started companion has to join the bus.
    void setJoinLimit(long long milliseconds);

    class Engine;

signals:
    // A start began or failed, or a suite application joined or quit.
    void startStateChanged();
    // An application that this editor started has quit.
    void childProcessTerminated();

private:
    Controller();
    ~Controller() override;

    std::unique_ptr<Engine> engine_;
};

}  // namespace IPC
