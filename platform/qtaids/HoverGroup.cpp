#include "qtaids/HoverGroup.h"

#include <QtCore/QEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace Korvel::Util {

HoverGroup::HoverGroup(QWidget* parent) : QObject(parent) {}

void HoverGroup::addItem(QWidget* widget) {
    if (!widget || items_.contains(widget))
        return;
    items_.append(widget);
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) {
        entered_.remove(gone);
        items_.removeAll(nullptr);
    });
    if (isHovered())
        showHovered();
}

bool HoverGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const bool was = isHovered();
        if (event->type() == QEvent::Enter)
            entered_.insert(watched);
        else
            entered_.remove(watched);
        // Qt marks only the widget under the mouse itself: mark the others.
        if (was != isHovered() || isHovered())
            showHovered();
    }
    return QObject::eventFilter(watched, event);
}

void HoverGroup::showHovered() {
    const bool hovered = isHovered();
    for (QWidget* widget : qAsConst(items_)) {
        if (!widget || widget->testAttribute(Qt::WA_UnderMouse) == hovered)
            continue;
        widget->setAttribute(Qt::WA_UnderMouse, hovered);
        // Style sheets pick their :hover rules when the widget is polished.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
        widget->update();
    }
}

}  // namespace Korvel::Util
