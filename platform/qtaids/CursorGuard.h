#pragma once

#include <QtCore/QPointer>
#include <QtGui/QCursor>

class QWidget;

namespace Korvel::Util::QtRAII {

// Gives a cursor back when it goes: the widget's cursor when it holds a
// widget (and the widget still exists), otherwise it pops the override
// cursor that its owner pushed.
class CursorGuard {
public:
    explicit CursorGuard(QWidget* widget = nullptr, const QCursor& cursor = QCursor());
    ~CursorGuard();
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    const bool hasWidget;
    QPointer<QWidget> widget;
    QCursor cursor;
};

}  // namespace Korvel::Util::QtRAII
