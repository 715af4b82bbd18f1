#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <scenebase/CacheType.h>

#include <QtGui/QTextCharFormat>
#include <QtWidgets/QGraphicsTextItem>

#include <memory>

class StylingObject;

// One rich-text element of a title: shown through a drawing cache, or along
// an arc when it has an arc radius, in display mode; edited in place in edit
// mode (entered by a double click unless read-only). Text is measured against
// an image of the common resolution, never against a screen, so a title lays
// out the same everywhere. Reports edits when it loses focus, moves by the
// mouse, geometry changes and the character format at the cursor.
class TITLELAYER_EXPORT TitleItem : public QGraphicsTextItem {
    Q_OBJECT
    Q_PROPERTY(CacheType cacheType READ cacheType WRITE setCacheType DESIGNABLE true SCRIPTABLE true STORED true)
public:
    // Takes `document` as the item's document when given (not owned); else
    // the item makes one in the default title font.
    TitleItem(const QSizeF& size, QTextDocument* document, QGraphicsItem* parent);
    ~TitleItem() override;

    bool isEditable() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // Forwarded to the item's text control; without one the setter does
    // nothing and the getter answers true.
    void setAcceptRichText(bool accept);
    bool acceptRichText() const;

    // In edit mode the format at the text cursor; else the format at the
    // document's start.
    QTextCharFormat currentCharFormat() const;

    // A radius of magnitude below 1 gives straight text.
    void setArcRadius(double radius);
    double arcRadius() const;
    // True in display mode for an item with an arc radius, unless code has
    // selected text in it.
    bool paintOnArcRequired() const;

    CacheType cacheType() const;
    void setCacheType(CacheType type);

    // Not owned; a destroyed styling object is as none (the default look).
    void setStylingObject(StylingObject* styling);

    // The document as HTML, with whatever a derived item stores beside it.
    virtual QString toHtmlEx() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    // Sets the text width; the height is not used.
    void setSize(QSizeF size);
    void setEditable(bool editable, QPointF pos = QPointF());
    void clearSelection();
    void setHighlight(bool value);

signals:
    void contentEdited();
    void geometryChanged();
    void itemMoved();
    void currentCharFormatChanged(QTextCharFormat format);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private slots:
    void updateCurrentCharFormat();
    // Takes the bounds of the straight or the bent layout, whichever the
    // item shows, telling the scene first when they differ from the kept ones.
    void updateBounds();

private:
    QObject* textControl() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
