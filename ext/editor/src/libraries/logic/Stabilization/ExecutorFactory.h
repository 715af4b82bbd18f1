#pragma once

#include <logic/Stabilization/ICreatorFileStabilizer.h>

namespace Stabilization {

// Makes the two-pass file stabilizer on the processing engine.
class ExecutorFactory final : public ICreatorFileStabilizer {
public:
    FileStabilizer* CreateFileStabilizer(const Types::String& path, int videoStreamIndex, int audioStreamIndex,
                                         const Object* parameters, long long duration) override;
};

}  // namespace Stabilization
