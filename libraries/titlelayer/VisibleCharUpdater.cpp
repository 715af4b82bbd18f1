#include <titlelayer/VisibleCharUpdater.h>

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QTextFrame>
#include <QtWidgets/QGraphicsTextItem>

#include <algorithm>

VisibleCharUpdater::VisibleCharUpdater(int visibleCount, QGraphicsTextItem* item, bool reversed)
    : QObject(item),
      item_(item),
      // Owned here: title scenes are rebuilt often, and an unowned copy of
      // each revealed text would stay behind every time.
      snapshot_(item->document()->clone(this)),
      visibleCount_(visibleCount),
      reversed_(reversed) {}

VisibleCharUpdater::~VisibleCharUpdater() = default;

int VisibleCharUpdater::currentVisibleChar() const { return visibleCount_; }

const QTextDocument* VisibleCharUpdater::snapshot() const { return snapshot_; }

void VisibleCharUpdater::setCurrentVisibleChar(int count) {
    QTextDocument* document = item_->document();
    const int last = std::max(0, document->characterCount() - 1);
    count = std::clamp(count, 0, last);
    if (count == visibleCount_)
        return;
    visibleCount_ = count;
    const bool wasBlocked = document->blockSignals(true);
    updateDocument(document);

    QTextCursor cursor(document);
    if (!reversed_) {
        cursor.setPosition(count);
        cursor.setPosition(last, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(last - count);
        cursor.setPosition(0, QTextCursor::KeepAnchor);
    }
    const QBrush transparent(Qt::transparent, Qt::SolidPattern);
    QTextCharFormat hidden;
    hidden.setForeground(transparent);
    hidden.setBackground(transparent);
    hidden.setTextOutline(QPen(transparent, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    cursor.mergeCharFormat(hidden);

    document->blockSignals(wasBlocked);
    emit document->contentsChanged();
}

void VisibleCharUpdater::updateDocument(QTextDocument* document) {
    document->clear();
    document->rootFrame()->setFrameFormat(snapshot_->rootFrame()->frameFormat());
    QTextCursor(document).insertFragment(QTextDocumentFragment(snapshot_));
}
