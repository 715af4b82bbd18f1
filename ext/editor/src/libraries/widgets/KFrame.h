#pragma once

#include <QtWidgets/QFrame>

// A frame whose layout margins and spacings are properties, so that a
// style sheet can set them. Without a layout every property reads -1 and
// writing does nothing.
class KFrame : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int layoutMargin READ layoutMargin WRITE setLayoutMargin)
    Q_PROPERTY(int layoutMarginLeft READ layoutMarginLeft WRITE setLayoutMarginLeft)
    Q_PROPERTY(int layoutMarginRight READ layoutMarginRight WRITE setLayoutMarginRight)
    Q_PROPERTY(int layoutMarginTop READ layoutMarginTop WRITE setLayoutMarginTop)
    Q_PROPERTY(int layoutMarginBottom READ layoutMarginBottom WRITE setLayoutMarginBottom)
    Q_PROPERTY(int layoutSpacing READ layoutSpacing WRITE setLayoutSpacing)
    Q_PROPERTY(int layoutHSpacing READ layoutHSpacing WRITE setLayoutHSpacing)
    Q_PROPERTY(int layoutVSpacing READ layoutVSpacing WRITE setLayoutVSpacing)

public:
    explicit KFrame(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The common margin of all four sides, or -1 when they differ.
    int layoutMargin() const;
    void setLayoutMargin(int margin);
    int layoutMarginLeft() const;
    void setLayoutMarginLeft(int margin);
    int layoutMarginRight() const;
    void setLayoutMarginRight(int margin);
    int layoutMarginTop() const;
    void setLayoutMarginTop(int margin);
    int layoutMarginBottom() const;
    void setLayoutMarginBottom(int margin);
    int layoutSpacing() const;
    void setLayoutSpacing(int spacing);
    // Of a grid or form layout, or of a box layout along that direction;
    // -1 for other layouts.
    int layoutHSpacing() const;
    void setLayoutHSpacing(int spacing);
    int layoutVSpacing() const;
    void setLayoutVSpacing(int spacing);

private:
    int margin(int (QMargins::*side)() const) const;
    void setMargin(void (QMargins::*side)(int), int value);
    int directedSpacing(Qt::Orientation orientation) const;
    void setDirectedSpacing(Qt::Orientation orientation, int spacing);
};
