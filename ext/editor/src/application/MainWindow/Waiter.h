#pragma once

#include <QtCore/QObject>

#include <functional>
#include <vector>

// Guards a modal step of the main window (autosave recovery, a new
// project): a close or a project load arriving in the step's nested event
// loop is recorded here, cancels the step, and runs when the waiter is
// destroyed. A local object of the operation that runs the step.
class Waiter : public QObject {
    Q_OBJECT

public:
    Waiter() = default;
    // Clears the deferring flag, then runs the deferred calls in order.
    ~Waiter() override;

    bool isCancelled() const { return cancelled_; }
    bool isDeferring() const { return deferring_; }
    // Marks the step cancelled and emits cancelled().
    void cancel();
    // Records the call, then cancels the step.
    void defer(std::function<void()> call);

signals:
    void cancelled();

private:
    bool cancelled_ = false;
    bool deferring_ = true;
    std::vector<std::function<void()>> deferred_;
};
