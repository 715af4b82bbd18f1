#pragma once

#include <interface/Progress/State.h>

#include <QtCore/QObject>

// The base of the GUI-side helpers that start an analysis, follow it and
// keep its result. Signals come from within the dispatch of a notification.
class AbstractAnalyzeHelper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void cancel() = 0;
    virtual void resume() = 0;
    virtual void pause() = 0;

    // The state of the last notification (Running from start() on).
    Progress::State state = Progress::NotStarted;
    // Whole percent; 100 after a result.
    int percentage = 0;

signals:
    void progress(int percent);
    void stateChanged(Progress::State state);

protected:
    // Progress as whole percent, from a fraction, rounding halves up.
    static int percentOf(double fraction) { return static_cast<int>(fraction * 100 + 0.5); }
    // Takes the state of a notification; emits stateChanged when it differs.
    void takeState(Progress::State next) {
        if (next == state)
            return;
        state = next;
        emit stateChanged(next);
    }
};
