#pragma once

#include <interface/Task/Executor.h>

#include <map>

namespace BeatDetection {

// The job of one beat detection, as its controller sees it.
class BeatDetector : public Task::Object::Executor {
public:
    // How a run ended.
    enum Result { None = 0, Cancelled = 1, Failed = 2, Completed = 3 };

    // None until a run has ended.
    virtual int result() const = 0;
    // The beat map of the last run: time in microseconds to strength.
    virtual std::map<long long, double> beats() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

}  // namespace BeatDetection
