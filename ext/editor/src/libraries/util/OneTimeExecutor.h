#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

namespace Korvel::Util {

// Runs a function once, `msec` milliseconds after construction, on the
// thread that made it, then deletes itself. Callers create it with new and a
// parent and never touch it again; the parent deletes it at the latest, and
// then the function does not run.
class OneTimeExecutor : public QObject {
public:
    // `fn` receives the executor.
    OneTimeExecutor(int msec, std::function<void(QObject*)> fn, QObject* parent) : QObject(parent), fn_(std::move(fn)) {
        QTimer::singleShot(msec, this, [this] {
            fn_(this);
            deleteLater();
        });
    }

private:
    std::function<void(QObject*)> fn_;
};

}  // namespace Korvel::Util
