#include "engine/frames/DataVideoFFFactory.h"

#include "engine/frames/DataVideoFF.h"

namespace Korvel::FF {

boost::intrusive_ptr<Proc::IDataVideo> DataVideoFFFactory::Create(PixFmt format, const Conf::FrameInfo& info) const {
    return Proc::DataVideoFF::Create(format, info);
}

}  // namespace Korvel::FF
