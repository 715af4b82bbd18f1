#pragma once

#include <interface/Types/ClipInfo.h>

#include <QtCore/QSizeF>
#include <QtGui/QTransform>

namespace Timeline {

// The size of a picture in picture of `picture`'s shape whose shorter side
// is `scale` times the shorter side of `frame`.
QSizeF CalculatePipSize(const QSizeF& frame, const QSizeF& picture, double scale);
// Where a picture of size `picture` lies in `frame` at the corner
// `position`: top left for no corner.
QSizeF CalculatePipOffset(const QSizeF& frame, const QSizeF& picture, Types::ClipInfo::Position position);

// The placement, relative to a frame of size `frame`, that puts an overlay
// video of size `second` (fitted into the frame) into the corner `info`
// names of a main video of size `first` (fitted into the frame as well),
// its shorter side `info.pipScale` times the fitted main video's. The
// identity when a size has no area.
QTransform pipPlacement(const QSizeF& frame, const QSizeF& first, const QSizeF& second, const Types::ClipInfo& info);

}  // namespace Timeline
