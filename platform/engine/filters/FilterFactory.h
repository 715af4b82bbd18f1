#pragma once

#include <engine/IFilterFactory.h>

namespace Korvel::FF {

// The filter factory on FFmpeg: deinterlacing and frame rate of video;
// duration trimming, cutting, speed and reverse of video and audio; volume
// of audio; the audio mixer, the silence generator and joins. Holds no
// state.
class FilterFactory final : public Proc::IFilterFactory {
public:
    boost::intrusive_ptr<Proc::IStreamVideo> CreateFilter(const boost::intrusive_ptr<Proc::IStreamVideo>& input,
                                                          const Proc::Settings& settings,
                                                          const std::string& implName) override;
    boost::intrusive_ptr<Proc::IStreamAudio> CreateFilter(const boost::intrusive_ptr<Proc::IStreamAudio>& input,
                                                          const Proc::Settings& settings,
                                                          const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterCutControllerVideo> CreateCutControllerVideo(
        const Proc::SettingsFilterCutController& settings, const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterCutControllerAudio> CreateCutControllerAudio(
        const Proc::SettingsFilterCutController& settings, const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterAudioMixer> CreateAudioMixer(const std::string& implName) override;
    boost::intrusive_ptr<Proc::IStreamAudio> CreateAudioGenerator(const Proc::SettingsAudioGenerator& settings,
                                                                  const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterJoinVideo> CreateJoinVideo(const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterJoinAudio> CreateJoinAudio(const std::string& implName) override;
    boost::intrusive_ptr<Proc::ISmartMapVideo> CreateSmartMapVideo(const std::string& implName) override;
    boost::intrusive_ptr<Proc::ISmartMapAudio> CreateSmartMapAudio(const std::string& implName) override;
    boost::intrusive_ptr<Proc::IFilterOverlay> CreateOverlayFilter(const boost::intrusive_ptr<Proc::IStreamVideo>& input,
                                                                   const std::string& implName) override;
};

}  // namespace Korvel::FF
