#include "KFrame.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>

namespace {

// The direction along which a box layout lines up its items.
Qt::Orientation boxOrientation(const QBoxLayout* box) {
    const auto direction = box->direction();
    return direction == QBoxLayout::LeftToRight || direction == QBoxLayout::RightToLeft ? Qt::Horizontal
                                                                                          : Qt::Vertical;
}

}  // namespace

KFrame::KFrame(QWidget* parent, Qt::WindowFlags flags) : QFrame(parent, flags) {}

int KFrame::margin(int (QMargins::*side)() const) const {
    return layout() ? (layout()->contentsMargins().*side)() : -1;
}

void KFrame::setMargin(void (QMargins::*side)(int), int value) {
    if (!layout())
        return;
    QMargins margins = layout()->contentsMargins();
    (margins.*side)(value);
    layout()->setContentsMargins(margins);
}

int KFrame::layoutMargin() const {
    if (!layout())
        return -1;
    const QMargins m = layout()->contentsMargins();
    const bool even = m.left() == m.right() && m.left() == m.top() && m.left() == m.bottom();
    return even ? m.left() : -1;
}

void KFrame::setLayoutMargin(int margin) {
    if (layout())
        layout()->setContentsMargins(margin, margin, margin, margin);
}

int KFrame::layoutMarginLeft() const {
    return margin(&QMargins::left);
}

void KFrame::setLayoutMarginLeft(int margin) {
    setMargin(&QMargins::setLeft, margin);
}

int KFrame::layoutMarginRight() const {
    return margin(&QMargins::right);
}

void KFrame::setLayoutMarginRight(int margin) {
    setMargin(&QMargins::setRight, margin);
}

int KFrame::layoutMarginTop() const {
    return margin(&QMargins::top);
}

void KFrame::setLayoutMarginTop(int margin) {
    setMargin(&QMargins::setTop, margin);
}

int KFrame::layoutMarginBottom() const {
    return margin(&QMargins::bottom);
}

void KFrame::setLayoutMarginBottom(int margin) {
    setMargin(&QMargins::setBottom, margin);
}

int KFrame::layoutSpacing() const {
    return layout() ? layout()->spacing() : -1;
}

void KFrame::setLayoutSpacing(int spacing) {
    if (layout())
        layout()->setSpacing(spacing);
}

int KFrame::directedSpacing(Qt::Orientation orientation) const {
    const bool horizontal = orientation == Qt::Horizontal;
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        return horizontal ? grid->horizontalSpacing() : grid->verticalSpacing();
    if (auto* form = qobject_cast<QFormLayout*>(layout()))
        return horizontal ? form->horizontalSpacing() : form->verticalSpacing();
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        return boxOrientation(box) == orientation ? box->spacing() : -1;
    return -1;
}

void KFrame::setDirectedSpacing(Qt::Orientation orientation, int spacing) {
    const bool horizontal = orientation == Qt::Horizontal;
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        horizontal ? grid->setHorizontalSpacing(spacing) : grid->setVerticalSpacing(spacing);
    } else if (auto* form = qobject_cast<QFormLayout*>(layout())) {
        horizontal ? form->setHorizontalSpacing(spacing) : form->setVerticalSpacing(spacing);
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        if (boxOrientation(box) == orientation)
            box->setSpacing(spacing);
    }
}

int KFrame::layoutHSpacing() const {
    return directedSpacing(Qt::Horizontal);
}

void KFrame::setLayoutHSpacing(int spacing) {
    setDirectedSpacing(Qt::Horizontal, spacing);
}

int KFrame::layoutVSpacing() const {
    return directedSpacing(Qt::Vertical);
}

void KFrame::setLayoutVSpacing(int spacing) {
    setDirectedSpacing(Qt::Vertical, spacing);
}
