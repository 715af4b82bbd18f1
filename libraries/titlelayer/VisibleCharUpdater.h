#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QObject>

class QGraphicsTextItem;
class QTextDocument;

// Reveals a text item's characters one at a time (typewriter effects): with
// v visible, the first v characters (the last v when reversed) keep their
// formats and the rest are made transparent, keeping their place in the
// layout. Every change starts again from the text as it was when the updater
// was made. A child of its item.
class TITLELAYER_EXPORT VisibleCharUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentVisibleChar READ currentVisibleChar WRITE setCurrentVisibleChar DESIGNABLE true
                   SCRIPTABLE true STORED true)
public:
    // Changes nothing until the first setCurrentVisibleChar.
    VisibleCharUpdater(int visibleCount, QGraphicsTextItem* item, bool reversed);
    ~VisibleCharUpdater() override;

    int currentVisibleChar() const;
    // Clamped to [0, last index]; an unchanged count does nothing. The
    // document emits contentsChanged once per change.
    void setCurrentVisibleChar(int count);

    // Replaces the document's contents by the full text.
    void updateDocument(QTextDocument* document);

    // The full text, owned by the updater.
    const QTextDocument* snapshot() const;

private:
    QGraphicsTextItem* item_;
    QTextDocument* snapshot_;  // a child of the updater
    int visibleCount_;
    bool reversed_;
};
