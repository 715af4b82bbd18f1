#include "FilmMaker/NavigationButton.h"

#include <QtGui/QPainter>

namespace FilmMaker {

NavigationButton::NavigationButton(QWidget* parent) : QToolButton(parent) {}

QString NavigationButton::statePath() const {
    if (!isEnabled())
        return iconDisabled_;
    if (isChecked())
        return iconChecked_;
    return hovered_ ? iconHovered_ : iconNormal_;
}

void NavigationButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    const QString path = statePath();
    if (path != loadedPath_) {
        image_.load(path);
        loadedPath_ = path;
        ++loads_;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect((width() - iconWidth_) / 2, iconTopMargin_, iconWidth_, iconHeight_), image_);
    if (!isEnabled() || !(hovered_ || isChecked()))
        return;
    painter.setPen(QPen(isChecked() ? lineColorChecked_ : lineColorHovered_, lineWidth_));
    const int y = height() - lineWidth_ / 2;
    painter.drawLine(0, y, width(), y);
}

void NavigationButton::enterEvent(QEvent* event) {
    hovered_ = true;
    QToolButton::enterEvent(event);
}

void NavigationButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    QToolButton::leaveEvent(event);
}

}  // namespace FilmMaker
