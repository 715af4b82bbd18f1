#include "SlideshowMaster/AudioListView.h"

#include <settings/Filesystem.h>
#include <settings/MimeUtils.h>

#include <QtGui/QDragEnterEvent>

AudioListView::AudioListView(QWidget* parent) : QListView(parent) {
    const QStringList music = Filesystem::musicExtensions();
    extensions = QSet<QString>(music.begin(), music.end());
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void AudioListView::take(QDropEvent* event) {
    event->ignore();
    if (!MimeUtils::isMimeDataContainsSupportedFile(event->mimeData(), extensions, true))
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void AudioListView::dragEnterEvent(QDragEnterEvent* event) {
    take(event);
}

void AudioListView::dragMoveEvent(QDragMoveEvent* event) {
    take(event);
}

void AudioListView::dropEvent(QDropEvent* event) {
    take(event);
    if (!event->isAccepted())
        return;
    const QStringList files = MimeUtils::extractFiles(event->mimeData(), extensions);
    if (!files.isEmpty())
        Q_EMIT filesAdded(files);
}
