#include "playbackcore/PlayerSystem.h"

#include "playbackcore/PlayerCoreImpl.h"

namespace Korvel::Player {

PlayerSystem::PlayerSystem() : core_(new PlayerCoreImpl) {}

PlayerSystem::~PlayerSystem() { core_->Deinitialize(); }

boost::intrusive_ptr<IPlayerSystem> PlayerSystem::CreateRT() { return new PlayerSystem; }

boost::intrusive_ptr<IPlayerCore> PlayerSystem::GetCore() { return core_; }

boost::intrusive_ptr<IPlayerControl> PlayerSystem::GetControl() { return core_; }

Core::EventPublisher<IPlayerEventObserver>* PlayerSystem::GetEventSender() { return core_->GetEventSender(); }

boost::intrusive_ptr<IPlayerSystem> CreateRTPlayerSystem() { return PlayerSystem::CreateRT(); }

}  // namespace Korvel::Player
