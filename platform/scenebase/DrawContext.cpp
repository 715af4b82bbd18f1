#include "DrawContext.h"

DrawContext::DrawContext(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
    : painter_(painter), option_(option), widget_(widget) {}

DrawContext::~DrawContext() = default;

QRectF DrawContext::area() const { return QRectF(); }

QTransform DrawContext::sceneTransform() const { return QTransform(); }

DrawContextText::DrawContextText(QPainter* painter, const QRectF& rect, const QTransform& transform,
                                 const QStyleOptionGraphicsItem* option, QWidget* widget)
    : DrawContext(painter, option, widget), rect_(rect), transform_(transform) {}
