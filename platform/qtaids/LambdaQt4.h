#pragma once

#include <QtCore/QObject>

#include <functional>

namespace Korvel::Util {

// A function call that can wait for the event loop: give execute() to a
// queued connection or a single-shot timer. The object deletes itself once
// the function has run, so each object runs its function at most once.
class LambdaQt4 : public QObject {
    Q_OBJECT
public:
    LambdaQt4(std::function<void()> function, QObject* parent);

public slots:
    void execute();

private:
    std::function<void()> function_;
};

}  // namespace Korvel::Util
