#include "CommonDPI.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>

void applyCommonDPI(QImage& image) {
    const int dotsPerMeter = qRound(kCommonDPI / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}
