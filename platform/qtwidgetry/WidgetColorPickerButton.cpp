#include "WidgetColorPickerButton.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

namespace Korvel::Gui {

WidgetColorPickerButton::WidgetColorPickerButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (picking_)
            stopPicking();
        else
            startPicking();
    });
    showColor();
}

WidgetColorPickerButton::~WidgetColorPickerButton() {
    if (picking_)
        qApp->removeEventFilter(this);
}

QColor WidgetColorPickerButton::color() const { return color_; }

void WidgetColorPickerButton::setColor(const QColor& color) {
    color_ = color;
    showColor();
}

void WidgetColorPickerButton::setTargetWidget(QWidget* target) { target_ = target; }

QWidget* WidgetColorPickerButton::targetWidget() const { return target_; }

bool WidgetColorPickerButton::isPicking() const { return picking_; }

void WidgetColorPickerButton::startPicking() {
    if (picking_ || !target_)
        return;
    picking_ = true;
    // The target's children (a view's viewport) get the mouse first.
    qApp->installEventFilter(this);
    target_->setCursor(Qt::CrossCursor);
    setDown(true);
    emit pickingStarted();
}

void WidgetColorPickerButton::stopPicking() {
    if (!picking_)
        return;
    picking_ = false;
    qApp->removeEventFilter(this);
    if (target_)
        target_->unsetCursor();
    setDown(false);
    emit pickingFinished();
}

bool WidgetColorPickerButton::isOnTarget(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return target_ && widget && (widget == target_ || target_->isAncestorOf(widget));
}

bool WidgetColorPickerButton::eventFilter(QObject* watched, QEvent* event) {
    if (!picking_)
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stopPicking();
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress || !isOnTarget(watched))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(target_, mouse->pos());
    const QImage grabbed = target_->grab().toImage();
    // The grab is in device pixels.
    const QPoint pixel = at * grabbed.devicePixelRatio();
    if (grabbed.rect().contains(pixel)) {
        color_ = grabbed.pixelColor(pixel);
        color_.setAlpha(255);
        showColor();
        emit colorChanged(color_);
    }
    stopPicking();
    return true;
}

void WidgetColorPickerButton::showColor() {
    QPixmap swatch(16, 16);
    swatch.fill(color_.isValid() ? color_ : QColor(Qt::transparent));
    QPainter(&swatch).drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
}

}  // namespace Korvel::Gui
