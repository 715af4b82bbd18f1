#pragma once

#include <playbackcore/IPlayerSystem.h>
#include <playbackcore/PlaybackCoreExport.h>

namespace Korvel::Player {

class PlayerCoreImpl;

// A player for clients that use the engine only through its interfaces: it
// holds one core and deinitialises it when it goes.
class PLAYBACKCORE_EXPORT PlayerSystem final : public IPlayerSystem {
public:
    static boost::intrusive_ptr<IPlayerSystem> CreateRT();

    boost::intrusive_ptr<IPlayerCore> GetCore() override;
    boost::intrusive_ptr<IPlayerControl> GetControl() override;
    Core::EventPublisher<IPlayerEventObserver>* GetEventSender() override;

private:
    PlayerSystem();
    ~PlayerSystem() override;

    const boost::intrusive_ptr<PlayerCoreImpl> core_;
};

// PlayerSystem::CreateRT().
PLAYBACKCORE_EXPORT boost::intrusive_ptr<IPlayerSystem> CreateRTPlayerSystem();

}  // namespace Korvel::Player
