#include "SvgPaint.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtXml/QDomDocument>


namespace {

// The elements that draw: their fill and stroke paint them.
bool isShape(const QString& tag) {
    static const QStringList shapes = {QStringLiteral("path"),     QStringLiteral("rect"),     QStringLiteral("circle"),
                                       QStringLiteral("ellipse"),  QStringLiteral("line"),     QStringLiteral("polyline"),
                                       QStringLiteral("polygon"),  QStringLiteral("text"),     QStringLiteral("tspan"),
                                       QStringLiteral("textPath")};
    return shapes.contains(tag);
}

struct Paint {
    QString property;  // "fill" or "stroke"
    QString opacity;
    QColor color;
};

}  // namespace

namespace SvgPaint {

QString painted(const QString& svgText, const std::optional<QColor>& fill, const std::optional<QColor>& outline) {
    QVector<Paint> paints;
    if (fill)
        paints.push_back({QStringLiteral("fill"), QStringLiteral("fill-opacity"), *fill});
    if (outline)
        paints.push_back({QStringLiteral("stroke"), QStringLiteral("stroke-opacity"), *outline});
    QDomDocument document;
    if (paints.isEmpty() || !document.setContent(svgText, false))
        return svgText;
    QVector<QDomElement> shapes;
    QVector<QDomElement> open = {document.documentElement()};
    while (!open.isEmpty()) {
        const QDomElement element = open.takeLast();
        if (isShape(element.tagName()))
            shapes.push_back(element);
        for (QDomElement child = element.lastChildElement(); !child.isNull(); child = child.previousSiblingElement())
            open.push_back(child);
    }
    const auto given = [&paints](const QString& name) {
        for (const Paint& paint : paints)
            if (name == paint.property || name == paint.opacity)
                return true;
        return false;
    };
    for (QDomElement& element : shapes) {
        for (const Paint& paint : paints) {
            element.setAttribute(paint.property, paint.color.name(QColor::HexRgb));
            element.setAttribute(paint.opacity, QString::number(paint.color.alphaF()));
        }
        if (!element.hasAttribute(QStringLiteral("style")))
            continue;
        QStringList kept;
        for (const QString& declaration : element.attribute(QStringLiteral("style")).split(QLatin1Char(';'))) {
            const QString name = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
            if (!name.isEmpty() && !given(name))
                kept.append(declaration.trimmed());
        }
        element.setAttribute(QStringLiteral("style"), kept.join(QLatin1Char(';')));
    }
    return document.toString(-1);
}

}  // namespace SvgPaint
