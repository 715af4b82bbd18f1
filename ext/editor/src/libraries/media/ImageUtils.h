#pragma once

#include <QImage>

#include <boost/intrusive_ptr.hpp>

class QPixmap;

namespace Korvel::Proc {
class IDataVideo;
class IDataVideoFactory;
}

namespace Korvel::Util::ImageUtils {

// The frame's pixels as a new 32-bit ARGB image of the frame's size. Keeps
// one conversion context per calling thread. Throws ProcException for a
// frame the engine cannot convert.
QImage FrameToImage(const Proc::IDataVideo& frame);

// The picture as a new engine frame of the engine's own 32-bit format
// (straight alpha), made by `factory`, at time 0; null for a null picture.
boost::intrusive_ptr<Proc::IDataVideo> PixmapToFrame(const QPixmap& pixmap, const Proc::IDataVideoFactory* factory);

}  // namespace Korvel::Util::ImageUtils
