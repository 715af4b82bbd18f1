#pragma once

#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QToolButton>

class QMovie;

// A large picture button painted entirely by itself from properties that
// the style sheet sets: a picture with a framed line under it, a badge on
// that line, two text lines, and an animation that plays while the pointer
// is over the button.
class ModeButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QColor textColor MEMBER textColor_)
    Q_PROPERTY(QColor textAltColor MEMBER textAltColor_)
    Q_PROPERTY(int textShift MEMBER textShift_)
    Q_PROPERTY(int textSpacing MEMBER textSpacing_)
    Q_PROPERTY(QPixmap pixmap MEMBER pixmap_)
    Q_PROPERTY(QPixmap backgroundPixmap MEMBER backgroundPixmap_)
    Q_PROPERTY(QColor background MEMBER background_)
    Q_PROPERTY(QColor borderColor MEMBER borderColor_)
    Q_PROPERTY(int borderWidth MEMBER borderWidth_)
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor_)
    Q_PROPERTY(QColor pressedColor MEMBER pressedColor_)
    Q_PROPERTY(QString moviePath READ moviePath WRITE setMoviePath)

public:
    explicit ModeButton(QWidget* parent = nullptr);

    QString moviePath() const;
    // Loads the animation, at double speed, showing its first frame.
    void setMoviePath(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor textColor_;
    QColor textAltColor_;
    int textShift_ = 0;
    int textSpacing_ = 0;
    QPixmap pixmap_;
    QPixmap backgroundPixmap_;
    QColor background_;
    QColor borderColor_;
    int borderWidth_ = 0;
    QColor hoverColor_;
    QColor pressedColor_;
    QMovie* movie_;
};
