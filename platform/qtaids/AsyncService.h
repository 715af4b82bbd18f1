#pragma once

#include <QtCore/QObject>

#include <exception>
#include <functional>
#include <memory>

namespace Korvel::Util {

// Runs work off the GUI thread, one task after another on a worker thread
// of its own, and then each task's completion on the thread the service
// lives on. A completion is delivered once per task, after its work has
// returned or thrown (the failure is handed over, never lost). Destroying
// the service waits for the work under way and drops the completions not
// yet delivered.
class AsyncService : public QObject {
    Q_OBJECT

public:
    // A failure of the work, or null.
    using Work = std::function<void()>;
    using Completion = std::function<void(std::exception_ptr failure)>;

    explicit AsyncService(QObject* parent = nullptr);
    ~AsyncService() override;

    // The object the work runs for (may be null); the service does not own it.
    void attach(QObject* object);
    QObject* attached() const;

    void post(Work work, Completion completion);

private:
    struct Impl;
    const std::unique_ptr<Impl> d;
};

}  // namespace Korvel::Util
