#pragma once

namespace Types {
class String;
}

namespace Stabilization {

class FileStabilizer;
class Object;

// Makes the job of a stabilization request.
class ICreatorFileStabilizer {
public:
    // A new job (the caller owns it) for `duration` milliseconds of the
    // source at `path` from the parameters' source position on. The
    // parameters stay the caller's and must outlive the job.
    virtual FileStabilizer* CreateFileStabilizer(const Types::String& path, int videoStreamIndex, int audioStreamIndex,
                                                 const Object* parameters, long long duration) = 0;
    virtual ~ICreatorFileStabilizer() = default;
};

}  // namespace Stabilization
