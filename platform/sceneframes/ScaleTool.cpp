#include "ScaleTool.h"

#include "GroupDecoration.h"

#include <algorithm>

namespace {

// Factors below this would fold the item over.
constexpr double kMinFactor = 0.01;

// Where a section's handle sits on a rectangle, as fractions of its size.
QPointF sectionPoint(const QRectF& r, Qt::WindowFrameSection section) {
    double fx = 0.5, fy = 0.5;
    switch (section) {
    case Qt::TopLeftSection: fx = 0; fy = 0; break;
    case Qt::TopSection: fy = 0; break;
    case Qt::TopRightSection: fx = 1; fy = 0; break;
    case Qt::RightSection: fx = 1; break;
    case Qt::BottomRightSection: fx = 1; fy = 1; break;
    case Qt::BottomSection: fy = 1; break;
    case Qt::BottomLeftSection: fx = 0; fy = 1; break;
    case Qt::LeftSection: fx = 0; break;
    default: break;
    }
    return QPointF(r.left() + fx * r.width(), r.top() + fy * r.height());
}

bool movesX(Qt::WindowFrameSection s) { return s != Qt::TopSection && s != Qt::BottomSection; }
bool movesY(Qt::WindowFrameSection s) { return s != Qt::LeftSection && s != Qt::RightSection; }

double factor(double from, double to, double anchor) {
    const double span = from - anchor;
    return span == 0.0 ? 1.0 : std::max(kMinFactor, (to - anchor) / span);
}

}  // namespace

ScaleTool::ScaleTool(const QList<Qt::WindowFrameSection>& sections, int aspectMode, GroupDecoration* parent)
    : DecorationTool(parent), sections_(sections), aspectMode_(aspectMode) {}

QVector<QPointF> ScaleTool::placeHandles() const {
    QVector<QPointF> centres;
    const QRectF rect = decoration()->leadRect();
    if (rect.isNull())
        return centres;
    const QTransform scene = decoration()->leadSceneTransform();
    for (Qt::WindowFrameSection section : sections_)
        centres.append(scene.map(sectionPoint(rect, section)));
    return centres;
}

void ScaleTool::beginDrag(int index, const QPointF&) {
    const QRectF rect = decoration()->leadRect();
    drag_.section = sections_.at(index);
    drag_.handle = sectionPoint(rect, drag_.section);
    drag_.anchor = rect.center() * 2 - drag_.handle;
    drag_.scene = decoration()->leadSceneTransform();
}

void ScaleTool::drag(const QPointF& position) {
    const QPointF q = drag_.scene.inverted().map(position);
    const QPointF h = drag_.handle, a = drag_.anchor;
    double fx = movesX(drag_.section) ? factor(h.x(), q.x(), a.x()) : 1.0;
    double fy = movesY(drag_.section) ? factor(h.y(), q.y(), a.y()) : 1.0;
    if (aspectMode_ == KeepAspect) {
        if (movesX(drag_.section) && movesY(drag_.section)) {
            // Corner: the handle's projection on the diagonal.
            const QPointF d = h - a, m = q - a;
            fx = std::max(kMinFactor, (d.x() * m.x() + d.y() * m.y()) / (d.x() * d.x() + d.y() * d.y()));
        } else if (!movesX(drag_.section)) {
            fx = fy;
        }
        fy = fx;
    }
    const QTransform local = QTransform::fromTranslate(-a.x(), -a.y()) * QTransform::fromScale(fx, fy) *
                             QTransform::fromTranslate(a.x(), a.y());
    decoration()->applySceneChange(drag_.scene.inverted() * local * drag_.scene);
}
