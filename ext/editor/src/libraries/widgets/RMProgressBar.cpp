#include "RMProgressBar.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>

namespace {

// Strokes an arc inside `square`: the square shrinks by half the pen width
// on every side so that the stroke stays inside it. Angles in degrees.
void drawArc(QPainter& painter, const QRect& square, const QColor& color, int penWidth,
             int startAngle, int spanAngle) {
    QPen pen(color, penWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const int half = penWidth / 2;
    painter.drawArc(square.adjusted(half, half, -half, -half), startAngle * 16, spanAngle * 16);
}

}  // namespace

RMProgressBar::RMProgressBar(QWidget* parent) : QProgressBar(parent), caption_(new QLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(caption_);
    caption_->setAlignment(Qt::AlignCenter);
    connect(this, &QProgressBar::valueChanged, this, [this](int value) {
        updateCaption();
        updateAnimation(value);
    });
}

void RMProgressBar::setLabelFormat(const QString& format) {
    labelFormat_ = format;
    updateCaption();
}

QString RMProgressBar::caption() const {
    return caption_->text();
}

double RMProgressBar::fraction() const {
    const long long range = static_cast<long long>(maximum()) - minimum();
    if (range <= 0)
        return 0;
    return std::clamp(static_cast<double>(static_cast<long long>(value()) - minimum()) / range, 0.0, 1.0);
}

void RMProgressBar::updateCaption() {
    const long long range = static_cast<long long>(maximum()) - minimum();
    const long long done = std::max(0LL, static_cast<long long>(value()) - minimum());
    const long long percent = range > 0 ? done * 100 / range : 0;
    caption_->setText(labelFormat_.arg(percent));
}

void RMProgressBar::updateAnimation(int value) {
    if (value != 100 && !animation_) {
        animation_ = new QPropertyAnimation(this, "innerAngle", this);
        animation_->setDuration(2000);
        animation_->setEasingCurve(QEasingCurve::InOutCubic);
        animation_->setStartValue(90);
        animation_->setEndValue(-270);
        animation_->setLoopCount(-1);
        connect(animation_, &QPropertyAnimation::valueChanged, this, [this] { update(); });
        animation_->start();
    } else if (value == 100 && animation_) {
        animation_->deleteLater();
        animation_ = nullptr;
    }
}

void RMProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    const QRect ring((width() - 1) / 2 - (side - 1) / 2, (height() - 1) / 2 - (side - 1) / 2, side, side);
    const int sweep = static_cast<int>(fraction() * 360);
    drawArc(painter, ring, lineColor_, lineWidth_, 90, -sweep);
    drawArc(painter, ring, lineShadowColor_, lineWidth_, 90, 360 - sweep);
    const int inset = lineWidth_ + innerOffset_;
    drawArc(painter, ring.adjusted(inset, inset, -inset, -inset), lineInnerColor_, lineInnerWidth_,
            innerAngle_, -sweep);
}
