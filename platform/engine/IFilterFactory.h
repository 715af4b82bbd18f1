#pragma once

#include <engine/IFilterAudioMixer.h>
#include <engine/IFilterCutController.h>
#include <engine/IFilterJoin.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc {

class IFilterOverlay;
class IStreamAudio;
class IStreamVideo;
class ISmartMapAudio;
class ISmartMapVideo;
class Settings;
class SettingsAudioGenerator;

// Makes filter streams over streams. Safe from any thread.
class IFilterFactory {
public:
    virtual ~IFilterFactory() = default;

    // A filter of the settings' class over `input`, made with the
    // implementation `implName` (an ImplNames value). Null when the input is
    // null or the factory has no filter of that class for the kind.
    virtual boost::intrusive_ptr<IStreamVideo> CreateFilter(const boost::intrusive_ptr<IStreamVideo>& input,
                                                            const Settings& settings, const std::string& implName) = 0;
    virtual boost::intrusive_ptr<IStreamAudio> CreateFilter(const boost::intrusive_ptr<IStreamAudio>& input,
                                                            const Settings& settings, const std::string& implName) = 0;
    // A cut controller with its own copy of `settings`, not yet connected.
    virtual boost::intrusive_ptr<IFilterCutControllerVideo> CreateCutControllerVideo(
        const SettingsFilterCutController& settings, const std::string& implName) = 0;
    virtual boost::intrusive_ptr<IFilterCutControllerAudio> CreateCutControllerAudio(
        const SettingsFilterCutController& settings, const std::string& implName) = 0;
    // An audio mixer without inputs.
    virtual boost::intrusive_ptr<IFilterAudioMixer> CreateAudioMixer(const std::string& implName) = 0;
    // A stream of silence from the settings (a generator has no input).
    virtual boost::intrusive_ptr<IStreamAudio> CreateAudioGenerator(const SettingsAudioGenerator& settings,
                                                                    const std::string& implName) = 0;
    // A join filter without inputs.
    virtual boost::intrusive_ptr<IFilterJoinVideo> CreateJoinVideo(const std::string& implName) = 0;
    virtual boost::intrusive_ptr<IFilterJoinAudio> CreateJoinAudio(const std::string& implName) = 0;
    // A new, empty smart map.
    virtual boost::intrusive_ptr<ISmartMapVideo> CreateSmartMapVideo(const std::string& implName) = 0;
    virtual boost::intrusive_ptr<ISmartMapAudio> CreateSmartMapAudio(const std::string& implName) = 0;
    // An overlay filter over `input` without a provider; null for a null input.
    virtual boost::intrusive_ptr<IFilterOverlay> CreateOverlayFilter(const boost::intrusive_ptr<IStreamVideo>& input,
                                                                     const std::string& implName) = 0;
};

}  // namespace Korvel::Proc
