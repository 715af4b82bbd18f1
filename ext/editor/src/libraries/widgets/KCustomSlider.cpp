#include "KCustomSlider.h"

#include "WheelInFocus.h"

#include <QtGui/QWheelEvent>

namespace {

// Swallows a wheel turn that would push the slider past an end of its range.
class RangeEndWheelFilter : public QObject {
public:
    explicit RangeEndWheelFilter(QSlider* slider) : QObject(slider), slider_(slider) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->pixelDelta().y();
        const int position = slider_->sliderPosition();
        const bool pastEnd = (position == slider_->minimum() && delta < 0) ||
                             (position == slider_->maximum() && delta > 0);
        if (pastEnd)
            wheel->accept();
        return pastEnd;
    }

private:
    QSlider* slider_;
};

}  // namespace

KCustomSlider::KCustomSlider(QWidget* parent) : QSlider(parent) {}

void KCustomSlider::setEditableInFocus(bool on) {
    editableInFocus_ = on;
    if (!on) {
        if (wheelFilter_)
            removeEventFilter(wheelFilter_);
        return;
    }
    if (!wheelFilter_)
        wheelFilter_ = new RangeEndWheelFilter(this);
    installEventFilter(wheelFilter_);
}

void KCustomSlider::wheelEvent(QWheelEvent* event) {
    if (KWidgets::takesWheel(this, editableInFocus_))
        QSlider::wheelEvent(event);
    else
        event->ignore();
}
