#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsFrameUploader.h>

namespace Korvel::FF {

// The frame uploader: every effect of this engine runs on the processor,
// so frames pass unchanged.
class FrameUploader final : public EffectBase<Proc::IEffectVideo, Proc::SettingsFrameUploader> {
public:
    void Process(boost::intrusive_ptr<Proc::IDataVideo>&) override {}
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }
};

}  // namespace Korvel::FF
