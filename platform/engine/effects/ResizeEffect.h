#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/FrameResizer.h>
#include <engine/effects/IResize.h>

namespace Korvel::FF {

// The resize effect.
class ResizeEffect final : public EffectBase<Proc::IResize, Proc::SettingsResizer> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override;

private:
    FrameResizer resizer_;
};

}  // namespace Korvel::FF
