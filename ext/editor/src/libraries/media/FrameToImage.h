#pragma once

#include <boost/intrusive_ptr.hpp>

#include <Qt>

namespace Korvel::Proc {
class IDataVideo;
}
namespace Types {
class Image;
}

// A new picture of the frame drawn over `background`; with Qt::transparent
// the frame's own alpha is kept. The caller owns the result.
Types::Image* frameToImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame, Qt::GlobalColor background);
