#include "dialogs/StartDialog/ModeButton.h"

#include <QtGui/QMovie>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>

ModeButton::ModeButton(QWidget* parent) : QToolButton(parent), movie_(new QMovie(this)) {
    connect(movie_, &QMovie::frameChanged, this, [this] { update(); });
}

QString ModeButton::moviePath() const { return movie_->fileName(); }

void ModeButton::setMoviePath(const QString& path) {
    movie_->setFileName(path);
    movie_->setSpeed(200);
    movie_->jumpToFrame(0);
}

void ModeButton::enterEvent(QEvent*) {
    if (movie_->isValid())
        movie_->start();
    update();
}

void ModeButton::leaveEvent(QEvent*) {
    movie_->stop();
    movie_->jumpToFrame(0);
    update();
}

void ModeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QRect bounds = option.rect;

    painter.fillRect(bounds, background_);
    painter.drawRect(bounds);

    // Without a picture: the empty rectangle from (0, 0) to (-1, -1).
    QRect picture;
    if (!backgroundPixmap_.isNull()) {
        picture = QRect(bounds.topLeft(), backgroundPixmap_.size().scaled(bounds.size(), Qt::KeepAspectRatio));
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(picture, backgroundPixmap_);
        painter.restore();
    }

    painter.setPen(Qt::NoPen);
    if (option.state & QStyle::State_Sunken)
        painter.setBrush(pressedColor_);
    else if (option.state & QStyle::State_MouseOver)
        painter.setBrush(hoverColor_);
    else
        painter.setBrush(Qt::NoBrush);
    painter.drawRect(bounds);

    QPalette colours;
    colours.setColor(QPalette::All, QPalette::Text, textColor_);
    colours.setColor(QPalette::All, QPalette::BrightText, textAltColor_);
    const QStringList lines = option.text.split(QLatin1Char('\n'));
    const int lineHeight = QFontMetrics(option.font).height();
    const QPalette::ColorRole roles[] = {QPalette::Text, QPalette::BrightText};
    int top = textShift_;
    for (int line = 0; line < 2 && line < lines.size(); ++line) {
        style()->drawItemText(&painter, QRect(0, top, bounds.width(), lineHeight), Qt::AlignHCenter, colours, true,
                              lines[line], roles[line]);
        top += textSpacing_;
    }

    QPen pen(borderColor_, borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int half = borderWidth_ / 2;
    painter.drawRect(bounds.adjusted(half, half, -(half + borderWidth_ % 2), -(half + borderWidth_ % 2)));
    painter.drawLine(picture.bottomLeft(), picture.bottomRight());

    const QPointF lineMiddle = QLineF(picture.bottomLeft(), picture.bottomRight()).center();
    const QPoint centre(qRound(lineMiddle.x()), qRound(lineMiddle.y()));
    const auto drawCentred = [&painter, centre](const QPixmap& image) {
        QRect place(QPoint(), image.size());
        place.moveCenter(centre);
        painter.drawPixmap(place.topLeft(), image);
    };
    if (!pixmap_.isNull())
        drawCentred(pixmap_);
    if (movie_->isValid())
        drawCentred(movie_->currentPixmap());
}
