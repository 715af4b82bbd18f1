#include "logic/Preview/SamplePictures.h"

#include <settings/Folders.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <functional>

namespace Preview {

namespace {

constexpr int Width = 800;
constexpr int Height = 450;

void sky(QPainter& painter, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, 0, 0, Height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(0, 0, Width, Height, gradient);
}

// A warm morning: orange sky over green hills.
void morning(QPainter& painter) {
    sky(painter, QColor(250, 150, 60), QColor(250, 200, 110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 130, 60));
    painter.drawEllipse(QRectF(-200, 330, 700, 300));
    painter.drawEllipse(QRectF(350, 350, 700, 300));
}

// A cool noon: blue sky with a yellow sun over the sea.
void noon(QPainter& painter) {
    sky(painter, QColor(40, 90, 200), QColor(110, 170, 240));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 220, 60));
    painter.drawEllipse(QPointF(640, 90), 50, 50);
    painter.setBrush(QColor(20, 60, 140));
    painter.drawRect(0, 360, Width, 90);
}

// An evening for titles: dark blue over purple.
void evening(QPainter& painter) { sky(painter, QColor(20, 30, 80), QColor(110, 50, 110)); }

// A calm teal backdrop for callouts and stickers.
void backdrop(QPainter& painter) {
    sky(painter, QColor(70, 170, 170), QColor(40, 120, 130));
    painter.setPen(QPen(QColor(230, 240, 240), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(60, 60, Width - 120, Height - 120), 30, 30);
}

// Four coloured quarters, so that effects that move or recolour the
// picture show.
void quarters(QPainter& painter) {
    painter.fillRect(0, 0, Width / 2, Height / 2, QColor(220, 50, 50));
    painter.fillRect(Width / 2, 0, Width / 2, Height / 2, QColor(50, 180, 70));
    painter.fillRect(0, Height / 2, Width / 2, Height / 2, QColor(50, 80, 220));
    painter.fillRect(Width / 2, Height / 2, Width / 2, Height / 2, QColor(240, 210, 50));
}

// The picture of sounds without one: a light note on dark gray.
void note(QPainter& painter) {
    painter.fillRect(0, 0, Width, Height, QColor(40, 40, 45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 200, 210));
    painter.drawEllipse(QPointF(370, 290), 45, 34);
    painter.drawRect(QRectF(405, 120, 12, 170));
    painter.drawRect(QRectF(405, 120, 70, 14));
}

// A grid, so that panning and zooming show.
void grid(QPainter& painter) {
    painter.fillRect(0, 0, Width, Height, QColor(235, 235, 225));
    painter.setPen(QPen(QColor(60, 60, 60), 3));
    for (int x = 0; x <= Width; x += 50)
        painter.drawLine(x, 0, x, Height);
    for (int y = 0; y <= Height; y += 50)
        painter.drawLine(0, y, Width, y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 60, 60));
    painter.drawEllipse(QPointF(Width / 2.0, Height / 2.0), 60, 60);
}

bool write(const std::string& path, const std::function<void(QPainter&)>& paint) {
    const QString file = QString::fromStdString(path);
    if (QFileInfo::exists(file))
        return true;
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return QDir().mkpath(QFileInfo(file).absolutePath()) && image.save(file, "PNG");
}

}  // namespace

std::vector<std::string> writeSamplePictures() {
    const std::pair<std::string, std::function<void(QPainter&)>> pictures[] = {
        {Settings::transitionPreviewImageAPath(), morning}, {Settings::transitionPreviewImageBPath(), noon},
        {Settings::titlePreviewImagePath(), evening},        {Settings::calloutPreviewImagePath(), backdrop},
        {Settings::effectPreviewImagePath(), quarters},      {Settings::audioPreviewImagePath(), note},
        {Settings::panZoomPreviewImagePath(), grid},
    };
    std::vector<std::string> failed;
    for (const auto& picture : pictures)
        if (!write(picture.first, picture.second)) {
            LOG(ERROR) << "Sample picture could not be written: " << picture.first;
            failed.push_back(picture.first);
        }
    return failed;
}

}  // namespace Preview
