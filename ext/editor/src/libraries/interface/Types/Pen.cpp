#include "interface/Types/Pen.h"

#include "interface/Serialize/Walkers.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPen>

namespace Types {

using Serialize::Name;

template <class Archive>
void Pen::InteractionWithArchive(Archive& archive) {
    unsigned int argb = color;
    archive & Name{"color"} & argb;
    color = argb;
    archive & Name{"width"} & width & Name{"enabled"} & enabled;
}

SERIALIZE_DEFINE(Pen, "Types::Pen")

Pen Pen::fromQPen(const QPen& pen) {
    Pen result;
    result.color = pen.color().rgba();
    result.width = pen.width();
    result.enabled = pen.brush().style() != Qt::NoBrush;
    return result;
}

QPen Pen::toQPen() const {
    const QBrush brush(QColor::fromRgba(color), enabled ? Qt::SolidPattern : Qt::NoBrush);
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

}  // namespace Types
