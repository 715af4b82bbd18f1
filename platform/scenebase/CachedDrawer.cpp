#include "CachedDrawer.h"

#include "CommonDPI.h"
#include "DrawContext.h"
#include "Transforms.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <cmath>

namespace {

// Larger pictures are not worth keeping; such drawings are painted directly.
constexpr double kMaxCacheSide = 8192.0;

// Scales that differ by less than this share a cache picture.
constexpr double kScaleTolerance = 1e-3;

bool sameScale(const QSizeF& a, const QSizeF& b) {
    return std::abs(a.width() - b.width()) <= kScaleTolerance * b.width() &&
           std::abs(a.height() - b.height()) <= kScaleTolerance * b.height();
}

}  // namespace

struct CachedDrawer::Impl {
    std::function<void(DrawContext*)> draw;
    CacheType type = NoCache;
    QImage picture;  // null when there is no cache
    QRectF area;     // what the picture shows, in the painter's coordinates
    QSizeF scale;    // picture pixels per unit of area

    void render(DrawContext* context, const QRectF& newArea, const QSizeF& newScale) {
        const QSize pixels(int(std::ceil(newArea.width() * newScale.width())),
                           int(std::ceil(newArea.height() * newScale.height())));
        picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        applyCommonDPI(picture);
        picture.fill(Qt::transparent);
        area = newArea;
        scale = newScale;

        QPainter painter(&picture);
        painter.setRenderHints(context->painter()->renderHints());
        painter.scale(newScale.width(), newScale.height());
        painter.translate(-newArea.topLeft());
        // The whole area is drawn, whatever part the current paint exposes.
        QStyleOptionGraphicsItem option;
        if (context->option())
            option = *context->option();
        option.exposedRect = newArea;

        QPainter* callerPainter = context->painter();
        const QStyleOptionGraphicsItem* callerOption = context->option();
        context->setPainter(&painter);
        context->setOption(&option);
        draw(context);
        context->setPainter(callerPainter);
        context->setOption(callerOption);
    }
};

CachedDrawer::CachedDrawer(std::function<void(DrawContext*)> draw, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>()) {
    impl_->draw = std::move(draw);
}

CachedDrawer::~CachedDrawer() = default;

void CachedDrawer::paint(DrawContext* context) {
    if (!context || !context->painter() || !impl_->draw)
        return;
    const QRectF area = context->area();
    const QSizeF scale = ExtractScale(context->sceneTransform());
    const bool cacheable = impl_->type != NoCache && !area.isEmpty() && scale.width() > 0.0 &&
                           scale.height() > 0.0 && area.width() * scale.width() <= kMaxCacheSide &&
                           area.height() * scale.height() <= kMaxCacheSide;
    if (!cacheable) {
        impl_->picture = QImage();
        impl_->draw(context);
        return;
    }
    if (impl_->picture.isNull() || impl_->area != area || !sameScale(scale, impl_->scale))
        impl_->render(context, area, scale);

    QPainter* painter = context->painter();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(impl_->area, impl_->picture);
    painter->restore();
}

void CachedDrawer::invalidate() {
    impl_->picture = QImage();
    emit paintNeeded();
}

CacheType CachedDrawer::cacheType() const { return impl_->type; }

void CachedDrawer::setCacheType(CacheType type) {
    if (type == impl_->type)
        return;
    impl_->type = type;
    invalidate();
}
