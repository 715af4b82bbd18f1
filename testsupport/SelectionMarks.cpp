#include "SelectionMarks.h"

#include "LookCheck.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>

namespace TestSupport {

namespace {

// How far around an item its mark may reach, and its ground lies.
const int reachOut = 3;

QColor mostCounted(const QHash<QRgb, int>& counts) {
    if (counts.isEmpty())
        return QColor();
    return QColor::fromRgb(std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; })
                               ->first);
}

}  // namespace

double markContrast(const QImage& selected, const QImage& unselected, const QRect& item) {
    if (selected.size() != unselected.size())
        return 1;
    const QRect reach = item.adjusted(-reachOut, -reachOut, reachOut, reachOut) & selected.rect();
    QHash<QRgb, int> mark;
    QHash<QRgb, int> ground;
    for (int y = reach.top(); y <= reach.bottom(); ++y)
        for (int x = reach.left(); x <= reach.right(); ++x) {
            const QRgb shown = selected.pixel(x, y) | 0xff000000u;
            const QRgb plain = unselected.pixel(x, y) | 0xff000000u;
            if (shown != plain)
                ++mark[shown];
            else if (!item.contains(x, y))
                ++ground[plain];
        }
    const QColor plainClip = mostPainted(unselected, item);
    const QColor shownClip = mostPainted(selected, item);
    const QColor groundColour = mostCounted(ground);
    // A mark is a colour that covers at least a line along the item; the
    // one that stands out best counts.
    const int line = std::min(item.width(), item.height());
    double best = 1;
    for (auto it = mark.constBegin(); it != mark.constEnd(); ++it) {
        if (it.value() < line)
            continue;
        const QColor colour = QColor::fromRgb(it.key());
        double lowest = contrast(colour, plainClip);
        // A tint is the selected clip's own colour.
        if (colour != shownClip)
            lowest = std::min(lowest, contrast(colour, shownClip));
        if (groundColour.isValid())
            lowest = std::min(lowest, contrast(colour, groundColour));
        best = std::max(best, lowest);
    }
    return best;
}

QImage paintedSelected(QGraphicsView* view, QGraphicsItem* item, bool selected, QRect& area) {
    // The ground without the item, which hiding would deselect.
    const qreal opacity = item->opacity();
    item->setOpacity(0);
    QImage picture = view->viewport()->grab().toImage();
    item->setOpacity(opacity);
    const qreal ratio = picture.devicePixelRatio();
    const QRectF shown = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    area = QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect();
    QPainter painter(&picture);
    painter.setTransform(item->deviceTransform(view->viewportTransform()));
    QStyleOptionGraphicsItem option;
    option.initFrom(view->viewport());
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.rect = item->boundingRect().toAlignedRect();
    option.exposedRect = item->boundingRect();
    item->paint(&painter, &option, view->viewport());
    return picture;
}

void checkSelectionMarks(QGraphicsView* view, QStringList& faults) {
    QGraphicsScene* scene = view->scene();
    if (!scene)
        return;
    const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
    for (QGraphicsItem* item : scene->selectedItems()) {
        if (!item->isVisible() || !item->sceneBoundingRect().intersects(seen))
            continue;
        QRect area;
        const QImage selected = paintedSelected(view, item, true, area);
        const QImage unselected = paintedSelected(view, item, false, area);
        if (differingPixels(selected, unselected) == 0)
            continue;
        const double value = markContrast(selected, unselected, area);
        if (value < 3.0)
            faults << objectPath(view) + QStringLiteral(": the selected item at (%1, %2) is marked with a contrast of only %3:1")
                                            .arg(item->scenePos().x())
                                            .arg(item->scenePos().y())
                                            .arg(value, 0, 'f', 1);
    }
}

}  // namespace TestSupport
