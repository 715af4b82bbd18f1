#include "handlers/ProjectHandler.h"

#include <interface/Types/String.h>
#include <settings/MimeUtils.h>

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>

ProjectHandler::ProjectHandler(QObject* parent)
    : PubSub::Agent("DragAndDropHandler::ProjectHandler"), AbstractHandler(parent) {}

void ProjectHandler::handleDragEnterEvent(QDragEnterEvent* event) {
    handleDragMoveEvent(event);
}

void ProjectHandler::handleDragMoveEvent(QDragMoveEvent* event) {
    if (MimeUtils::isMimeDataContainsProjectFiles(event->mimeData()))
        event->accept();
}

void ProjectHandler::handleDropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!MimeUtils::isMimeDataContainsProjectFiles(data) || !data->hasUrls())
        return;
    event->setDropAction(Qt::CopyAction);
    const QStringList projects = MimeUtils::extractProjectFiles(data);
    if (projects.isEmpty())
        return;
    event->accept();
    const Types::String path(projects.first());
    PubSub::publish(Command::OpenProject(&path));
}
