#include "KDoubleSlider.h"

#include <cmath>

KDoubleSlider::KDoubleSlider(QWidget* parent) : KCustomSlider(parent) {
    connect(this, &QSlider::valueChanged, this,
            [this](int value) { emit doubleValueChanged(value * multiplier_); });
}

double KDoubleSlider::doubleValue() const {
    return value() * multiplier_;
}

void KDoubleSlider::setDoubleValue(double value) {
    setValue(static_cast<int>(std::trunc(value / multiplier_ + 0.5)));
}

void KDoubleSlider::setMultiplier(double multiplier) {
    if (std::abs(multiplier) <= 1e-12)
        return;
    multiplier_ = multiplier;
    emit doubleValueChanged(value() * multiplier);
}
