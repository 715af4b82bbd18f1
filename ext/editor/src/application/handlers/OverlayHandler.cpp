#include "handlers/OverlayHandler.h"

#include "handlers/DragAndDropHandler.h"

#include <interface/Overlay/Preset.h>
#include <interface/Types/String.h>
#include <util/MimeArchive.h>

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>

#include <glog/logging.h>

#include <exception>
#include <memory>

namespace {

bool carriesPreset(const QMimeData* data) {
    return data && data->formats().contains(*Overlay::Preset::mimeType, Qt::CaseSensitive);
}

}  // namespace

OverlayHandler::OverlayHandler(QObject* parent, AddOverlay addOverlay)
    : AbstractHandler(parent), addOverlay_(std::move(addOverlay)) {}

void OverlayHandler::handleDragEnterEvent(QDragEnterEvent* event) {
    handleDragMoveEvent(event);
}

void OverlayHandler::handleDragMoveEvent(QDragMoveEvent* event) {
    if (carriesPreset(event->mimeData()))
        event->accept();
}

void OverlayHandler::handleDropEvent(QDropEvent* event) {
    if (!carriesPreset(event->mimeData()))
        return;
    std::unique_ptr<Overlay::Preset> preset;
    try {
        preset.reset(
            MimeUtils::deserializeFromMimedata<Overlay::Preset>(event->mimeData(), *Overlay::Preset::mimeType,
                                                                DragAndDropHandler::kMaxArchiveBytes));
    } catch (const std::exception& error) {
        LOG(ERROR) << "Dropped overlay preset refused: " << error.what();
        return;
    }
    if (!preset) {
        LOG(ERROR) << "Dropped overlay preset refused: the payload holds no preset";
        return;
    }
    event->accept();
    addOverlay_(preset.release());
}
