#include "ExpandClickFilter.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>

ExpandClickFilter::ExpandClickFilter(QAbstractButton* button, QObject* watched)
    : QObject(watched), button_(button), watched_(watched) {
    watched->installEventFilter(this);
}

bool ExpandClickFilter::eventFilter(QObject* object, QEvent* event) {
    if (object == watched_ && event->type() == QEvent::MouseButtonPress && button_)
        button_->click();
    return false;
}
