#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QProgressBar>

class QLabel;
class QPropertyAnimation;

// A progress bar drawn as a ring with the percentage in its middle and an
// inner arc that keeps turning until the value reaches 100.
class RMProgressBar : public QProgressBar {
    Q_OBJECT
    Q_PROPERTY(QString labelFormat READ labelFormat WRITE setLabelFormat)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(QColor lineInnerColor READ lineInnerColor WRITE setLineInnerColor)
    Q_PROPERTY(QColor lineShadowColor READ lineShadowColor WRITE setLineShadowColor)
    Q_PROPERTY(int lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(int lineInnerWidth READ lineInnerWidth WRITE setLineInnerWidth)
    Q_PROPERTY(int innerOffset READ innerOffset WRITE setInnerOffset)
    Q_PROPERTY(int innerAngle READ innerAngle WRITE setInnerAngle)

public:
    explicit RMProgressBar(QWidget* parent = nullptr);

    // "%1" stands for the percentage; applies at once.
    QString labelFormat() const { return labelFormat_; }
    void setLabelFormat(const QString& format);
    // The caption's text as shown.
    QString caption() const;

    // The other properties apply at the next paint.
    QColor lineColor() const { return lineColor_; }
    void setLineColor(const QColor& color) { lineColor_ = color; }
    QColor lineInnerColor() const { return lineInnerColor_; }
    void setLineInnerColor(const QColor& color) { lineInnerColor_ = color; }
    QColor lineShadowColor() const { return lineShadowColor_; }
    void setLineShadowColor(const QColor& color) { lineShadowColor_ = color; }
    int lineWidth() const { return lineWidth_; }
    void setLineWidth(int width) { lineWidth_ = width; }
    int lineInnerWidth() const { return lineInnerWidth_; }
    void setLineInnerWidth(int width) { lineInnerWidth_ = width; }
    int innerOffset() const { return innerOffset_; }
    void setInnerOffset(int offset) { innerOffset_ = offset; }
    int innerAngle() const { return innerAngle_; }
    void setInnerAngle(int angle) { innerAngle_ = angle; }

    // Whether the inner arc is turning.
    bool isAnimating() const { return !animation_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateCaption();
    void updateAnimation(int value);
    // Progress in [0, 1]; 0 for an empty range.
    double fraction() const;

    QString labelFormat_ = QStringLiteral("%1%");
    QColor lineColor_, lineInnerColor_, lineShadowColor_;
    int lineWidth_ = 10;
    int lineInnerWidth_ = 10;
    int innerOffset_ = 10;
    int innerAngle_ = 90;
    QLabel* caption_;
    QPointer<QPropertyAnimation> animation_;
};
