#pragma once

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc {
class IEffectVideo;
}

namespace Korvel::FF {

// A new catalogue video effect (sharpen, blur, mosaic, pop art, ...) for the
// class id of its settings; null for any other class id.
boost::intrusive_ptr<Proc::IEffectVideo> CreateCatalogueEffect(const std::string& classId);

}  // namespace Korvel::FF
