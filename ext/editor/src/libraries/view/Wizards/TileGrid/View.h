#pragma once

#include "view/Wizards/TileGrid/Style.h"

#include <QtWidgets/QGraphicsView>

namespace TileGrid {

// The graphics view of a tile grid: it holds the style values that both
// wizards' collections share as Qt properties for the look's style sheet,
// with their defaults, and announces its resizes.
class View : public QGraphicsView, public virtual Style {
    Q_OBJECT
    Q_PROPERTY(QPixmap brokenStatusPixmap READ brokenStatusPixmap WRITE setBrokenStatusPixmap)
    Q_PROPERTY(QPixmap loadingStatusPixmap READ loadingStatusPixmap WRITE setLoadingStatusPixmap)
    Q_PROPERTY(QColor rectangleSelectionAreaColor READ rectangleSelectionAreaColor WRITE
                   setRectangleSelectionAreaColor)
    Q_PROPERTY(int buttonSpacing READ buttonSpacing WRITE setButtonSpacing)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor WRITE setPlaceholderColor)
    Q_PROPERTY(int autoscrollMargin READ autoscrollMargin WRITE setAutoscrollMargin)
    Q_PROPERTY(int autoscrollDropMargin READ autoscrollDropMargin WRITE setAutoscrollDropMargin)
    Q_PROPERTY(int autoscrollSpeed READ autoscrollSpeed WRITE setAutoscrollSpeed)

public:
    explicit View(QWidget* parent);
    ~View() override;

    QPixmap brokenStatusPixmap() const override { return brokenStatus_; }
    QPixmap loadingStatusPixmap() const override { return loadingStatus_; }
    QColor rectangleSelectionAreaColor() const override { return selectionArea_; }
    int buttonSpacing() const override { return buttonSpacing_; }
    QColor placeholderColor() const override { return placeholder_; }
    int autoscrollMargin() const override { return autoscrollMargin_; }
    int autoscrollDropMargin() const override { return autoscrollDropMargin_; }
    int autoscrollSpeed() const override { return autoscrollSpeed_; }

    void setBrokenStatusPixmap(const QPixmap& value) { brokenStatus_ = value; }
    void setLoadingStatusPixmap(const QPixmap& value) { loadingStatus_ = value; }
    void setRectangleSelectionAreaColor(const QColor& value) { selectionArea_ = value; }
    void setButtonSpacing(int value) { buttonSpacing_ = value; }
    void setPlaceholderColor(const QColor& value) { placeholder_ = value; }
    void setAutoscrollMargin(int value) { autoscrollMargin_ = value; }
    void setAutoscrollDropMargin(int value) { autoscrollDropMargin_ = value; }
    void setAutoscrollSpeed(int value) { autoscrollSpeed_ = value; }

signals:
    void sizeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap brokenStatus_;
    QPixmap loadingStatus_;
    QColor selectionArea_{255, 255, 255, 100};
    int buttonSpacing_ = 24;
    QColor placeholder_;
    int autoscrollMargin_ = 5;
    int autoscrollDropMargin_ = 5;
    int autoscrollSpeed_ = 5;
};

}  // namespace TileGrid
