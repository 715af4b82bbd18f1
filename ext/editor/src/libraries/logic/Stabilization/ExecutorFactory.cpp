#include "logic/Stabilization/ExecutorFactory.h"

#include "logic/Stabilization/FileStabilizerImpl.h"

#include <engine/core/CoreManager.h>

namespace Stabilization {

FileStabilizer* ExecutorFactory::CreateFileStabilizer(const Types::String& path, int videoStreamIndex,
                                                      int audioStreamIndex, const Object* parameters,
                                                      long long duration) {
    return new FileStabilizerImpl(path, videoStreamIndex, audioStreamIndex, Korvel::Core::CoreManager::Instance(),
                                  parameters, duration);
}

}  // namespace Stabilization
