#pragma once

#include <basekit/IRefCountable.h>

#include <condition_variable>
#include <exception>
#include <mutex>

namespace Korvel::Ogl {

class ShaderStorage;

// How much the OpenGL context can do: 0 none, 1 fixed pipeline, 3 shaders,
// textures and framebuffer objects.
using OglCapability = int;

// One job for the OpenGL thread. Run sees the context's capability and
// shaders with the context current: on the manager's offscreen surface, or
// on the window an earlier task drew into. A task that draws into a window
// makes the context current on it (MakeCurrent).
class IOglTask : public Korvel::IRefCountable {
public:
    // `minCapability`: below it the task does not run and completes at once.
    explicit IOglTask(OglCapability minCapability = 1) : minCapability_(minCapability) {}

    virtual void Run(OglCapability capability, const ShaderStorage& shaders) = 0;

    OglCapability MinCapability() const { return minCapability_; }
    // Blocks until the task has run (or was skipped); rethrows what Run threw.
    void WaitForComplete();
    // Called by the manager once Run has returned or thrown.
    void Complete(std::exception_ptr failure);

private:
    const OglCapability minCapability_;
    std::mutex mutex_;  // protects done_ and failure_
    std::condition_variable completed_;
    bool done_ = false;
    std::exception_ptr failure_;
};

}  // namespace Korvel::Ogl
