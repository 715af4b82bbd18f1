#pragma once

#include <QtWidgets/QGraphicsObject>

#include <memory>

class QColor;

// A graphics item showing an SVG document, played by time: at item time t
// (milliseconds from the start of its window) the document's own animation
// stands at min(t, duration) * speed, held at its last frame once it has
// ended. A duration of 0 sets no limit. The same time always gives the same
// picture; the item runs no timer of its own.
class SvgItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit SvgItem(const QString& svgText, QGraphicsItem* parent = nullptr);
    ~SvgItem() override;

    // The SVG document the item shows.
    QString toSvgText() const;

    // Paint every shape of the document inside (fill) or along its outline
    // (stroke) in `color`, its alpha as the paint's opacity.
    void setFillColor(const QColor& color);
    void setOutlineColor(const QColor& color);

    // The length of the document's own animation in milliseconds, 0 for a
    // still picture.
    int documentDuration() const;

    int duration() const;
    void setDuration(int milliseconds);

    double animationSpeed() const;
    void setAnimationSpeed(double speed);

    int currentTime() const;
    // The document time shown for the current item time.
    int documentTime() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    void setCurrentTime(int milliseconds);

private:
    void refresh();
    void setText(const QString& svgText);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
