#pragma once

#include <logic/BeatDetection/BeatDetectorImpl.h>

#include <interface/Types/String.h>

namespace BeatDetection {

// Detects the beats of the first audio stream of a file, opened and decoded
// on the task's worker thread. A file that cannot be opened, has no audio
// stream or cannot be decoded ends the run as failed.
class BeatDetectorForFileImpl : public BeatDetectorImpl {
public:
    explicit BeatDetectorForFileImpl(const Types::String& path);
    ~BeatDetectorForFileImpl() override;

    void execute(Task::Object::Reporter* reporter) override;

private:
    const Types::String path_;
};

}  // namespace BeatDetection
