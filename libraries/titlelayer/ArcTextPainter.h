#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>

#include <memory>
#include <vector>

class QPainter;
class QPainterPath;
class QTextCursor;
class QTextDocument;

// Lays a text document along a circular arc without changing it: upward like
// a rainbow for a positive radius, downward for a negative one. The radius is
// relative: 1 bends the document's width into a half circle, larger
// magnitudes bend it less; every line keeps its length on the arc. Each
// character gets a transform that sets the bottom centre of its straight
// rectangle on the arc, turned along it; painting draws the document once per
// character with only that character visible. The layout follows every
// change of the document's contents or size.
class TITLELAYER_EXPORT ArcTextPainter : public QObject {
    Q_OBJECT
public:
    struct CharDescr {
        QTransform transform;  // identity until the character is placed
        QRectF rect;           // the character in the straight layout
        QPointF origin;        // top-left of its block: where its line is drawn from
    };

    // Does not own the document, which must outlive the painter.
    ArcTextPainter(QTextDocument* document, double radius, QObject* parent = nullptr);
    ~ArcTextPainter() override;

    // True for radii of magnitude 1 or more.
    static bool isRadiusValid(double radius);

    double arcRadius() const;
    // The bent text, top-left at the origin; empty before the first layout.
    QRectF boundingRect() const;
    // One entry per character except the final paragraph separator.
    std::vector<CharDescr> characters() const;

    void paint(QPainter* painter);

    // The straight-layout rectangle of the character after `cursor`, in
    // document coordinates; writes the top-left of its block into `origin`.
    // An empty rectangle, and `origin` untouched, when the position has no line.
    QRectF getCharacterRect(const QTextCursor& cursor, const QTextDocument* document, QPointF& origin) const;
    // `polygon` turned about `centre` by `angle` radians (by -angle when
    // `reverse`), as QTransform::rotateRadians turns.
    QPolygonF rotateRect(double angle, QPointF centre, QPolygonF polygon, bool reverse) const;

signals:
    void geometryChanged();

private slots:
    void prepare();

private:
    class PaintByOneHighlighter;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The transform that sets the bottom centre of `rect` on the point of `path`
// at `percent`, turned along the path there.
TITLELAYER_EXPORT QTransform findTransform(QPainterPath& path, double percent, QRectF rect);
