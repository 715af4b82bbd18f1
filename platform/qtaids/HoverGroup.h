#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>

class QEvent;
class QWidget;

namespace Korvel::Util {

// Widgets that are hovered together: while the mouse is over any member,
// every member is marked as under the mouse and re-styled, so style sheet
// rules for :hover and widgets that paint a hover state show it on all of
// them. A member that goes is dropped from the group.
class HoverGroup : public QObject {
    Q_OBJECT
public:
    explicit HoverGroup(QWidget* parent);

    void addItem(QWidget* widget);
    // Whether the mouse is over one of the members.
    bool isHovered() const { return !entered_.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHovered();

    QVector<QPointer<QWidget>> items_;
    // The members that the mouse is in: a child member is entered without
    // leaving its parent.
    QSet<QObject*> entered_;
};

}  // namespace Korvel::Util
