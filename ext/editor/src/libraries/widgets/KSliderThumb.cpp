#include "KSliderThumb.h"

#include "KMagnet.h"
#include "KSlider.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QStyle>

#include <algorithm>

KSliderThumb::KSliderThumb(KSlider* slider)
    : QToolButton(slider), slider_(slider), value_(slider->minimum()) {
    setFixedSize(14, 14);
    setCheckable(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

KSliderThumb::~KSliderThumb() = default;

void KSliderThumb::setValue(int value) {
    value = std::clamp(value, slider_->minimum(), slider_->maximum());
    value = std::min(std::max(value, minimum_), maximum_);
    const bool changed = value != value_;
    value_ = value;
    slider_->moveThumbTo(this, value);
    if (changed)
        emit valueChanged(value);
}

void KSliderThumb::setMinimum(int minimum) {
    minimum_ = minimum;
    setValue(value_);
}

void KSliderThumb::setMaximum(int maximum) {
    maximum_ = maximum;
    setValue(value_);
}

KMagnet* KSliderThumb::magnet() {
    if (!magnet_)
        magnet_ = std::make_unique<KMagnet>(value_);
    return magnet_.get();
}

void KSliderThumb::setStyleTag(const QString& tag) {
    styleTag_ = tag;
    repolish();
}

void KSliderThumb::setPointOffset(int offset) {
    pointOffset_ = offset;
    setValue(value_);
}

void KSliderThumb::setParentMargin(int margin) {
    parentMargin_ = margin;
    setValue(value_);
}

void KSliderThumb::setZOrder(int order) {
    zOrder_ = order;
    relayout();
}

void KSliderThumb::repolish() {
    style()->unpolish(this);
    style()->polish(this);
}

void KSliderThumb::relayout() {
    slider_->updateThumbLayout();
}

template <class Handler>
void KSliderThumb::keepingCheckedState(Handler handler) {
    const bool wasChecked = isChecked();
    {
        const QSignalBlocker blocker(this);
        setCheckable(false);
    }
    handler();
    const QSignalBlocker blocker(this);
    setCheckable(true);
    setChecked(wasChecked);
}

void KSliderThumb::mousePressEvent(QMouseEvent* event) {
    setUpdatesEnabled(false);
    if (draggable_) {
        pressed_ = true;
        pressPoint_ = event->pos();
    }
    keepingCheckedState([&] { QToolButton::mousePressEvent(event); });
    setUpdatesEnabled(true);
}

void KSliderThumb::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    if (!dragging_) {
        dragging_ = true;
        emit dragStarted();
    }
    const QPoint offset(pointOffset_, pointOffset_);
    const QPoint point = mapTo(slider_, event->pos()) - pressPoint_ + offset;
    int value = slider_->pointToValue(point);
    if (magnet_)
        value = magnet_->moveTo(value);
    value = slider_->correctStickValue(this, value);
    setValue(value);
    QToolButton::mouseMoveEvent(event);
    event->accept();
}

void KSliderThumb::mouseReleaseEvent(QMouseEvent* event) {
    setUpdatesEnabled(false);
    pressPoint_ = QPoint(-1, -1);
    keepingCheckedState([&] { QToolButton::mouseReleaseEvent(event); });
    if (dragging_)
        emit dragFinished();
    else if (selectable_)
        setChecked(!isChecked());
    pressed_ = false;
    dragging_ = false;
    setUpdatesEnabled(true);
}

void KSliderThumb::wheelEvent(QWheelEvent* event) {
    if (!isChecked() || !wheelStepping_)
        return;
    const QPoint delta = event->angleDelta();
    emit stepped(delta.y() != 0 ? delta.y() : delta.x());
    event->accept();
}

void KSliderThumb::keyPressEvent(QKeyEvent* event) {
    if (keyStepping_) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            emit stepped(-120);
            event->accept();
            return;
        case Qt::Key_Right:
        case Qt::Key_Up:
            emit stepped(120);
            event->accept();
            return;
        default:
            break;
        }
    }
    QToolButton::keyPressEvent(event);
}
