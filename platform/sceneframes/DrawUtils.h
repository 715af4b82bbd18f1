#pragma once

#include <QtCore/QRectF>

class QPainter;
class QPainterPath;
class StylingObject;

// Drawing of decorations in a styling object's look; a null styling object
// stands for the default look. Each call leaves the painter's state as it
// found it.
namespace DrawUtils {

// Outlines `rect` with the frame pen.
void paintFrame(QPainter* painter, const QRectF& rect, const StylingObject* styling, bool highlighted);

// Strokes `path` with the guide pen.
void paintPath(QPainter* painter, const QPainterPath& path, const StylingObject* styling, bool highlighted);

// Fills and outlines a handle square.
void paintHandle(QPainter* painter, const QRectF& rect, const StylingObject* styling, bool highlighted);

}  // namespace DrawUtils
