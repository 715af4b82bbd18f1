#pragma once

#include <QtCore/QObject>
#include <QtGui/QBrush>
#include <QtGui/QPen>

// The look of editing decorations: a brush and a pen per decoration style,
// each in a normal and a highlighted variant, and the size of handles in
// device pixels. The base class gives the default look; editors derive their
// own.
class StylingObject : public QObject {
    Q_OBJECT
public:
    enum Style {
        HandleStyle = 0,   // handle squares: fill and line
        FrameStyle = 1,    // outlines of items
        OutlineStyle = 2,  // lines of tools, such as a rotation arm
        GuideStyle = 3,    // guide lines over items
        ShadingStyle = 4,  // fill over areas shaded out
    };
    Q_ENUM(Style)

    explicit StylingObject(QObject* parent = nullptr);

    virtual QBrush brush(StylingObject::Style style, bool highlighted) const;
    virtual QPen pen(StylingObject::Style style, bool highlighted) const;
    virtual int handleSize() const;

    static QBrush defaultBrush(StylingObject::Style style, bool highlighted);
    static QPen defaultPen(StylingObject::Style style, bool highlighted);
    static int defaultHandleSize();
};
