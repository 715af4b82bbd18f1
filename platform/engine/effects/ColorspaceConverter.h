#pragma once

#include <engine/effects/EffectBase.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsColorspaceConverter.h>

#include <memory>

namespace Korvel::FF {

// The colour-space converter: frames come out in the settings' pixel
// format (the one video effect whose output is not BGRA), converted by
// libswscale with its context kept while the input format stays the same.
// Frames already in that format pass unchanged; a still picture held over
// frames is converted once. Throws FilterException for a code without a
// pixel format.
class ColorspaceConverter final : public EffectBase<Proc::IEffectVideo, Proc::SettingsColorspaceConverter> {
public:
    ColorspaceConverter();
    ~ColorspaceConverter() override;

    void SetSettings(const Proc::Settings& settings) override;
    void Process(boost::intrusive_ptr<Proc::IDataVideo>& frame) override;
    Conf::FrameInfo GetOutputFrameInfo(const Conf::FrameInfo& input) const override { return input; }

private:
    // The frame drawn over the pad colour, in BGRA.
    boost::intrusive_ptr<Proc::IDataVideo> flattened(const boost::intrusive_ptr<Proc::IDataVideo>& frame);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::FF
