#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsFrameUploader.h>
#include <engine/effects/VideoFrames.h>

#include <memory>

namespace Korvel::FF {

class BgraConverter;

// The frame uploader: makes each frame an uploaded frame (Ogl::DataVideoOGL)
// over its BGRA pixels, converting frames of other formats first. Uploaded
// frames pass unchanged; a BGRA frame shares its pixels with the upload.
class FrameUploader final : public EffectBase<Proc::IEffectVideo, Proc::SettingsFrameUploader> {
public:
    FrameUploader();
    ~FrameUploader() override;

    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

private:
    BgraPool pool_;
    std::unique_ptr<BgraConverter> converter_;
};

}  // namespace Korvel::FF
