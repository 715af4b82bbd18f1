#pragma once

#include "KCustomSlider.h"

// A KCustomSlider with a double value: the integer value times a multiplier.
class KDoubleSlider : public KCustomSlider {
    Q_OBJECT
    Q_PROPERTY(double multiplier READ multiplier WRITE setMultiplier)

public:
    explicit KDoubleSlider(QWidget* parent = nullptr);

    double doubleValue() const;
    // Sets the nearest integer value.
    void setDoubleValue(double value);
    double multiplier() const { return multiplier_; }
    // A multiplier of (about) zero is ignored.
    void setMultiplier(double multiplier);

signals:
    void doubleValueChanged(double value);

private:
    double multiplier_ = 1.0;
};
