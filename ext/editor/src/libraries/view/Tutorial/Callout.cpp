#include "Callout.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRect>
#include <QtWidgets/QLabel>

#include <limits>

namespace Callout {

namespace {

// The room between a callout and its control.
constexpr int kGap = 4;

long long area(const QRect& rect) { return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height(); }

// What a callout at `spot` covers of `taken` and of the outside of `room`.
long long covered(const QRect& spot, const QList<QRect>& taken, const QRect& room) {
    long long cost = area(spot) - area(spot & room);
    for (const QRect& rect : taken)
        cost += area(spot & rect);
    return cost;
}

}  // namespace

QLabel* make(QWidget* page, const char* name) {
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void setText(QLabel* callout, const char* context, const char* text) {
    callout->setText(QCoreApplication::translate(context, text));
    callout->adjustSize();
}

QRect beside(const QSize& size, const QRect& target, Side side) {
    const QPoint centre = target.center();
    const int acrossX = centre.x() - (size.width() - 1) / 2;
    const int acrossY = centre.y() - (size.height() - 1) / 2;
    switch (side) {
    case Side::Right:
        return QRect(QPoint(target.right() + 1 + kGap, acrossY), size);
    case Side::Below:
        return QRect(QPoint(acrossX, target.bottom() + 1 + kGap), size);
    case Side::Left:
        return QRect(QPoint(target.left() - kGap - size.width(), acrossY), size);
    case Side::Above:
        return QRect(QPoint(acrossX, target.top() - kGap - size.height()), size);
    case Side::Over:
        break;
    }
    return QRect(QPoint(acrossX, acrossY), size);
}

QList<QRect> around(const QSize& size, const QRect& target, std::initializer_list<Side> sides) {
    QList<QRect> spots;
    for (const Side side : sides)
        spots << beside(size, target, side);
    return spots;
}

QRect freeSpot(const QList<QRect>& spots, const QList<QRect>& taken, const QRect& room) {
    QRect best;
    long long least = std::numeric_limits<long long>::max();
    for (const QRect& spot : spots) {
        const long long cost = covered(spot, taken, room);
        if (cost == 0)
            return spot;
        if (cost < least) {
            least = cost;
            best = spot;
        }
    }
    return best;
}

}  // namespace Callout
