#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtGui/QTransform>

// Placements kept independent of frame size are "uniform": expressed in the
// unit square of a reference rectangle, (0, 0) its top-left and (1, 1) its
// bottom-right corner. All products below are in Qt's order (the left factor
// is applied first).

// The transform `uniform`, given in the unit square of `rect`, as the same
// placement in rect's own coordinates. A rectangle without area gives the
// identity.
QTransform FromUniform(const QRectF& rect, const QTransform& uniform);

// The inverse of FromUniform: `transform`, given in rect's coordinates,
// expressed in the unit square of `rect`. For a transform T that keeps axes
// upright, ToUniform(T.mapRect(r), T) equals ToUniform(r, T).
QTransform ToUniform(const QRectF& rect, const QTransform& transform);

// The rotation of a transform in degrees, in (-180, 180]: the angle of its
// image of the x axis.
double ExtractRotation(const QTransform& transform);

// The transform with its rotation replaced by `degrees`; scale, shear and
// translation stay. SetRotation(SetRotation(t, a), ExtractRotation(t)) == t.
QTransform SetRotation(const QTransform& transform, double degrees);

// The horizontal and vertical scale factors of a transform, whatever its
// rotation: the lengths of its images of the unit x and y vectors.
QSizeF ExtractScale(const QTransform& transform);

// The scaling that maps a frame of size `from` onto one of size `to`
// (placements authored for one frame size, shown at another). A size
// without area on either side gives the identity.
QTransform RescaleTransform(const QSizeF& from, const QSizeF& to);
