#pragma once

#include <engine/IDataVideoFactory.h>

namespace Korvel::FF {

// Makes DataVideoFF frames.
class DataVideoFFFactory final : public Proc::IDataVideoFactory {
public:
    boost::intrusive_ptr<Proc::IDataVideo> Create(PixFmt format, const Conf::FrameInfo& info) const override;
};

}  // namespace Korvel::FF
