#pragma once

#include "CacheType.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

class DrawContext;

// Paints through a draw function, keeping the result as a picture when the
// cache type asks for it, so that an unchanged drawing is not redrawn.
// Used on the thread that owns the item it paints for.
class CachedDrawer : public QObject {
    Q_OBJECT
public:
    explicit CachedDrawer(std::function<void(DrawContext*)> draw, QObject* parent = nullptr);
    ~CachedDrawer() override;

    // Paints the drawing with the context's painter: straight through the
    // draw function, or from the cache picture, made first when missing.
    void paint(DrawContext* context);

    // Drops the cache picture and asks for a repaint (paintNeeded).
    void invalidate();

    CacheType cacheType() const;
    // A new type drops the cache picture and asks for a repaint.
    void setCacheType(CacheType type);

signals:
    void paintNeeded();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
