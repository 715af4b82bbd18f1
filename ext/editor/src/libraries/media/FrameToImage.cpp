#include "media/FrameToImage.h"

#include "media/ImageUtils.h"

#include <interface/Types/Image.h>

#include <engine/IDataVideo.h>

#include <QColor>
#include <QImage>
#include <QPainter>

Types::Image* frameToImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame, Qt::GlobalColor background) {
    QImage image = Korvel::Util::ImageUtils::FrameToImage(*frame);
    if (background == Qt::transparent)
        return new Types::Image(image);
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(QColor(background));
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    painter.end();
    return new Types::Image(canvas);
}
