#include "engine/core/CoreManager.h"

#include "engine/decode/CodecFactory.h"
#include "engine/effects/EffectFactory.h"
#include "engine/encode/MuxerFactory.h"
#include "engine/ff/FFError.h"
#include "engine/filters/FilterFactory.h"
#include "engine/frames/DataVideoFFFactory.h"

namespace Korvel::Core {

// Never destroyed: worker threads may still use the engine while the
// process ends.
CoreManager& CoreManager::Instance() {
    static CoreManager* instance = new CoreManager();
    return *instance;
}

CoreManager::CoreManager()
    : codecs_(std::make_unique<FF::CodecFactory>()),
      muxers_(std::make_unique<FF::MuxerFactory>()),
      filters_(std::make_unique<FF::FilterFactory>()),
      effects_(new FF::EffectFactory()),
      frames_(std::make_unique<FF::DataVideoFFFactory>()) {
    FF::InstallLogging();
}

CoreManager::~CoreManager() = default;

Proc::ICodecFactory* CoreManager::GetCodecFactory() const { return codecs_.get(); }

Proc::IMuxerFactory* CoreManager::GetMuxerFactory() const { return muxers_.get(); }

Proc::IFilterFactory* CoreManager::GetFilterFactory() const { return filters_.get(); }

boost::intrusive_ptr<Proc::IEffectFactory> CoreManager::GetEffectFactory() const { return effects_; }

Proc::IDataVideoFactory* CoreManager::GetDataVideoFFFactory() const { return frames_.get(); }

}  // namespace Korvel::Core
