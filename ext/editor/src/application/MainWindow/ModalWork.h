#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>
#include <vector>

// The work of the main window that runs in nested event loops: a modal
// window (a dialog, a question, a progress window) or whatever else the
// window's `running` test names, such as a project load. Calls that must
// not run inside such a loop (a handed-over project, a close) are held and
// run in order once none runs; the test is repeated every 50 ms while any
// call is held. GUI thread only.
class ModalWork : public QObject {
public:
    // `running` tells whether work of the window's own runs in a nested
    // loop, `end` ends it; the modal windows are counted besides.
    ModalWork(std::function<bool()> running, std::function<void()> end, QObject* parent);

    bool isRunning() const;
    // Runs `call` at once when nothing runs, otherwise (and after end())
    // from the event loop once nothing does.
    void whenDone(std::function<void()> call);
    // Ends the work that runs: the window's own, then every modal window,
    // the topmost first, as its escape would, so that their loops return.
    // Work that comes up before the held calls have run is ended too.
    void end();

private:
    void endNow();
    void runHeld();

    std::function<bool()> running_;
    std::function<void()> end_;
    bool ending_ = false;
    std::vector<std::function<void()>> held_;
    QTimer retry_;
};
