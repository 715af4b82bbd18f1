#pragma once

#include <interface/Task/Executor.h>

#include <QtCore/QString>

namespace Types {
class String;
}

namespace Stabilization {

// The extension that marks a stabilized file still being written.
extern const QString TEMP_EXTENSION;

// The job of one stabilization task. Its outcome is read on the GUI thread
// once the task has finished.
class FileStabilizer : public Task::Object::Executor {
public:
    enum Result : int {
        // Still running.
        None = 0,
        Cancelled = 1,
        // errorCode() says why; filePathOutput() is empty.
        Failed = 2,
        // The stabilized file was written in full.
        Complete = 3,
        // A stabilized file with the same name stem was there already and is kept.
        Kept = 4,
    };

    // The processing error code of a failure, else 0.
    virtual int errorCode() const = 0;
    // The stabilized file; empty after a failure.
    virtual const Types::String& filePathOutput() const = 0;
    virtual int result() const = 0;
};

}  // namespace Stabilization
