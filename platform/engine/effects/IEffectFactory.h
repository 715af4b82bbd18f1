#pragma once

#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc {

class IEffectAudio;
class IEffectVideo;

// Makes effects from the class id of their settings (a settings class's
// CLASS_ID, or IResize::CLASS_ID). Safe from any thread.
class IEffectFactory : public Korvel::IRefCountable {
public:
    // A new effect with default settings, made with the implementation
    // `implName` (an ImplNames value; this engine has one implementation of
    // each effect and uses it for every name). Null, with a warning in the
    // log, for a class id that names no effect of that kind.
    virtual boost::intrusive_ptr<IEffectVideo> CreateVideoEffect(const std::string& classId,
                                                                 const std::string& implName) const = 0;
    virtual boost::intrusive_ptr<IEffectAudio> CreateAudioEffect(const std::string& classId,
                                                                 const std::string& implName) const = 0;

protected:
    ~IEffectFactory() override = default;
};

}  // namespace Korvel::Proc
