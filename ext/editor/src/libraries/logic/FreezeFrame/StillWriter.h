#pragma once

#include <boost/intrusive_ptr.hpp>

#include <QtCore/QString>

#include <string>

namespace Korvel::Proc {
class IDataVideo;
}

namespace FreezeFrame {

// Encodes one decoded frame into a picture file of `format` ("png", "jpg",
// "bmp") at `path`. Returns the error worded for the user, empty on
// success; a failed write leaves no file behind.
QString writeStill(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& frame, const QString& path,
                   const std::string& format);

}  // namespace FreezeFrame
