#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {
class IDataVideo;
}

namespace Korvel::FF {

// `frame` with that time and duration: the frame itself when it has them or
// no one else holds it, otherwise a new frame object sharing its picture
// (frames the engine did not make are retimed in place).
boost::intrusive_ptr<Proc::IDataVideo> Retimed(boost::intrusive_ptr<Proc::IDataVideo> frame, long long time,
                                               long long duration);

}  // namespace Korvel::FF
