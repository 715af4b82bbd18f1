#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QAbstractButton;

// Makes a press anywhere on a header act as a click on its expand button.
// A child of the watched object; never consumes an event.
class ExpandClickFilter : public QObject {
public:
    ExpandClickFilter(QAbstractButton* button, QObject* watched);

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPointer<QAbstractButton> button_;
    QObject* watched_;
};
