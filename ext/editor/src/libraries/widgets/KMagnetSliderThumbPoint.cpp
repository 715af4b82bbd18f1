#include "KMagnetSliderThumbPoint.h"

#include "KSliderThumb.h"

int KMagnetSliderThumbPoint::position() const {
    return thumb_->value();
}
