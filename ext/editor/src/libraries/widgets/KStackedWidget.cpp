#include "KStackedWidget.h"

KStackedWidget::KStackedWidget(QWidget* parent) : QStackedWidget(parent) {
    connect(this, &QStackedWidget::currentChanged, this, &KStackedWidget::fitToContent);
}

void KStackedWidget::setAutoFit(bool on) {
    autoFit_ = on;
    if (on)
        fitToContent();
}

void KStackedWidget::fitToContent() {
    updateGeometry();
}

QSize KStackedWidget::sizeHint() const {
    if (autoFit_ && currentWidget())
        return currentWidget()->minimumSizeHint();
    return QFrame::sizeHint();
}

QSize KStackedWidget::minimumSizeHint() const {
    if (autoFit_ && currentWidget())
        return currentWidget()->minimumSizeHint();
    return QStackedWidget::minimumSizeHint();
}

void KStackedWidget::showEvent(QShowEvent* event) {
    if (autoFit_)
        fitToContent();
    QStackedWidget::showEvent(event);
}
