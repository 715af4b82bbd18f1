#pragma once

#include <QtCore/QObject>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

// Takes one kind of drop for a drag-and-drop source. A handler takes an
// event by marking it accepted and leaves events it does not want alone.
class AbstractHandler : public QObject {
public:
    explicit AbstractHandler(QObject* parent) : QObject(parent) {}

    virtual void handleDragEnterEvent(QDragEnterEvent* event) = 0;
    virtual void handleDragMoveEvent(QDragMoveEvent* event) = 0;
    virtual void handleDropEvent(QDropEvent* event) = 0;
};
