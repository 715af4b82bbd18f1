#include "SvgItem.h"

#include "SvgAnimation.h"
#include "SvgPaint.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <cmath>

struct SvgItem::Impl {
    QString text;
    std::unique_ptr<SvgAnimation> animation;
    QSvgRenderer renderer;
    QRectF bounds;
    int duration = 0;
    double speed = 1.0;
    int currentTime = 0;
    int shownTime = -1;  // document time the renderer holds

    explicit Impl(const QString& svgText) : text(svgText), animation(std::make_unique<SvgAnimation>(svgText)) {}
};

SvgItem::SvgItem(const QString& svgText, QGraphicsItem* parent)
    : QGraphicsObject(parent), impl_(std::make_unique<Impl>(svgText)) {
    refresh();
    impl_->bounds = QRectF(QPointF(0, 0), QSizeF(impl_->renderer.defaultSize()));
}

SvgItem::~SvgItem() = default;

QString SvgItem::toSvgText() const { return impl_->text; }

void SvgItem::setFillColor(const QColor& color) {
    setText(SvgPaint::painted(impl_->text, color, std::nullopt));
}

void SvgItem::setOutlineColor(const QColor& color) {
    setText(SvgPaint::painted(impl_->text, std::nullopt, color));
}

void SvgItem::setText(const QString& svgText) {
    impl_->text = svgText;
    impl_->animation = std::make_unique<SvgAnimation>(svgText);
    impl_->shownTime = -1;
    refresh();
}

int SvgItem::documentDuration() const { return impl_->animation->duration(); }

int SvgItem::duration() const { return impl_->duration; }

void SvgItem::setDuration(int milliseconds) {
    impl_->duration = std::max(0, milliseconds);
    refresh();
}

double SvgItem::animationSpeed() const { return impl_->speed; }

void SvgItem::setAnimationSpeed(double speed) {
    impl_->speed = std::max(0.0, speed);
    refresh();
}

int SvgItem::currentTime() const { return impl_->currentTime; }

void SvgItem::setCurrentTime(int milliseconds) {
    impl_->currentTime = milliseconds;
    refresh();
}

int SvgItem::documentTime() const {
    int t = std::max(0, impl_->currentTime);
    if (impl_->duration > 0)
        t = std::min(t, impl_->duration);
    const int documentTime = int(std::floor(t * impl_->speed));
    return std::min(documentTime, documentDuration());
}

void SvgItem::refresh() {
    const int time = documentTime();
    if (time == impl_->shownTime)
        return;
    impl_->shownTime = time;
    impl_->renderer.load(impl_->animation->stillAt(time));
    update();
}

QRectF SvgItem::boundingRect() const { return impl_->bounds; }

void SvgItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    impl_->renderer.render(painter, impl_->bounds);
}
