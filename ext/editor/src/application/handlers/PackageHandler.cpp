#include "handlers/PackageHandler.h"

#include <settings/MimeUtils.h>
#include <settings/Settings.h>

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>

#include <deque>

PackageHandler::PackageHandler(QObject* parent)
    : PubSub::Agent("PackageHandler"), AbstractHandler(parent), patterns_{Settings::contentPackageExtension()} {}

bool PackageHandler::carriesPackages(const QDropEvent* event) const {
    return MimeUtils::isMimeDataContainsSupportedFile(event->mimeData(), patterns_, false);
}

void PackageHandler::handleDragEnterEvent(QDragEnterEvent* event) {
    handleDragMoveEvent(event);
}

void PackageHandler::handleDragMoveEvent(QDragMoveEvent* event) {
    if (carriesPackages(event))
        event->accept();
}

void PackageHandler::handleDropEvent(QDropEvent* event) {
    if (!carriesPackages(event))
        return;
    event->accept();
    std::deque<Types::String> files;
    for (const QString& path : MimeUtils::extractFiles(event->mimeData(), patterns_))
        files.emplace_back(path);
    PubSub::publish(Package::DeployRequest(std::move(files)));
}
