#include "KDoubleSpinBox.h"

#include "WheelInFocus.h"

#include <QtGui/QWheelEvent>

#include <cmath>

QValidator::State KDoubleSpinBox::validate(QString& input, int& pos) const {
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (state != QValidator::Acceptable || !fixupWithStep_)
        return state;
    QString bare = input;
    if (!prefix().isEmpty())
        bare.remove(prefix());
    if (!suffix().isEmpty())
        bare.remove(suffix());
    const double scale = std::pow(10.0, decimals());
    // Both sides are whole units of the last decimal; rounding keeps a
    // value such as 1.15 from reading as 114 units.
    const long long step = std::llround(singleStep() * scale);
    if (step < 1)
        return state;
    const long long units = std::llround(valueFromText(bare) * scale);
    return units % step == 0 ? QValidator::Acceptable : QValidator::Invalid;
}

void KDoubleSpinBox::wheelEvent(QWheelEvent* event) {
    if (KWidgets::takesWheel(this, editableInFocus_))
        QDoubleSpinBox::wheelEvent(event);
    else
        event->ignore();
}
