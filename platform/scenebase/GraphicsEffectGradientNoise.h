#pragma once

#include <QtWidgets/QGraphicsEffect>

// Lays a fixed grain over its item that grows from nothing at the top to
// "strength" at the bottom: each pixel keeps 1 - strength * grain * depth of
// its alpha, with grain in [0, 1) a fixed function of the pixel position and
// depth in [0, 1] its place from top to bottom. The same item gives the same
// picture on every paint.
class GraphicsEffectGradientNoise : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(double strength READ strength WRITE setStrength)
public:
    explicit GraphicsEffectGradientNoise(QObject* parent = nullptr);

    double strength() const { return strength_; }
    // Clamped to [0, 1].
    void setStrength(double strength);

protected:
    void draw(QPainter* painter) override;

private:
    double strength_ = 0.5;
};
