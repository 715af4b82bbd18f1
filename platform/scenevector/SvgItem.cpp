#include "SvgItem.h"

#include "SvgAnimation.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtXml/QDomDocument>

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

namespace {

// The elements that draw: their fill and stroke paint them.
bool isShape(const QString& tag) {
    static const QStringList shapes = {QStringLiteral("path"),     QStringLiteral("rect"),     QStringLiteral("circle"),
                                       QStringLiteral("ellipse"),  QStringLiteral("line"),     QStringLiteral("polyline"),
                                       QStringLiteral("polygon"),  QStringLiteral("text"),     QStringLiteral("tspan"),
                                       QStringLiteral("textPath")};
    return shapes.contains(tag);
}

// Gives every shape of `svgText` the paint `property` ("fill" or "stroke")
// in `color`, its alpha as the paint's opacity; a declaration of either in
// a shape's style would win over the attributes and is dropped. Text that
// is no XML comes back unchanged.
QString repainted(const QString& svgText, const QString& property, const QColor& color) {
    QDomDocument document;
    if (!document.setContent(svgText, false))
        return svgText;
    const QString opacity = property + QStringLiteral("-opacity");
    QVector<QDomElement> shapes;
    QVector<QDomElement> open = {document.documentElement()};
    while (!open.isEmpty()) {
        const QDomElement element = open.takeLast();
        if (isShape(element.tagName()))
            shapes.push_back(element);
        for (QDomElement child = element.lastChildElement(); !child.isNull(); child = child.previousSiblingElement())
            open.push_back(child);
    }
    for (QDomElement& element : shapes) {
        element.setAttribute(property, color.name(QColor::HexRgb));
        element.setAttribute(opacity, QString::number(color.alphaF()));
        if (!element.hasAttribute(QStringLiteral("style")))
            continue;
        QStringList kept;
        for (const QString& declaration : element.attribute(QStringLiteral("style")).split(QLatin1Char(';'))) {
            const QString name = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
            if (!name.isEmpty() && name != property && name != opacity)
                kept.append(declaration.trimmed());
        }
        element.setAttribute(QStringLiteral("style"), kept.join(QLatin1Char(';')));
    }
    return document.toString(-1);
}

}  // namespace

SvgItem::SvgItem(const QString& svgText, QGraphicsItem* parent)
    : QGraphicsObject(parent), impl_(std::make_unique<Impl>(svgText)) {
    refresh();
    impl_->bounds = QRectF(QPointF(0, 0), QSizeF(impl_->renderer.defaultSize()));
}

SvgItem::~SvgItem() = default;

QString SvgItem::toSvgText() const { return impl_->text; }

void SvgItem::setFillColor(const QColor& color) {
    setText(repainted(impl_->text, QStringLiteral("fill"), color));
}

void SvgItem::setOutlineColor(const QColor& color) {
    setText(repainted(impl_->text, QStringLiteral("stroke"), color));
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
