#include "media/FrameToImage.h"

#include "media/ImageUtils.h"

#include <interface/Types/Image.h>

#include <engine/IDataVideo.h>

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

// QPixmap opens its in-place conversion to derived classes only.
struct InPlacePixmap : QPixmap {
    static QPixmap From(QImage& image) { return fromImageInPlace(image); }
};

}  // namespace

Types::Image* frameToImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame, Qt::GlobalColor background) {
    QImage image = Korvel::Util::ImageUtils::FrameToImage(*frame);
    if (background == Qt::transparent)
        return new Types::Image(InPlacePixmap::From(image));
    QPixmap pixmap(image.size());
    pixmap.fill(QColor(background));
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, image);
    painter.end();
    return new Types::Image(pixmap);
}
