#pragma once

#include <playbackcore/PlaybackCoreExport.h>

#include <basekit/EventPublisher.h>
#include <basekit/IRefCountable.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Player {

class IPlayerControl;
class IPlayerCore;
class IPlayerEventObserver;

// One player seen through its interfaces.
class PLAYBACKCORE_EXPORT IPlayerSystem : public virtual Korvel::IRefCountable {
public:
    virtual boost::intrusive_ptr<IPlayerCore> GetCore() = 0;
    // The same object as GetCore, through its control interface.
    virtual boost::intrusive_ptr<IPlayerControl> GetControl() = 0;
    // Valid while the system lives.
    virtual Core::EventPublisher<IPlayerEventObserver>* GetEventSender() = 0;

protected:
    ~IPlayerSystem() override = 0;
};

inline IPlayerSystem::~IPlayerSystem() = default;

}  // namespace Korvel::Player
