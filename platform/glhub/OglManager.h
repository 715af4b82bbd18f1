#pragma once

#include <boost/intrusive_ptr.hpp>

#include <memory>

class QSurface;

namespace Korvel::Ogl {

class IOglTask;

// The process's OpenGL context and the thread that draws with it. Where Qt
// allows OpenGL on another thread (QOpenGLContext::supportsThreadedOpenGL)
// tasks run one after another on a thread of their own; elsewhere they run
// at once on the GUI thread that hands them over. Shut down with the Qt
// application.
class OglManager {
public:
    static OglManager* GetInstance();

    // Makes the context for surfaces of `surface`'s format; later calls do
    // nothing. GUI thread.
    void Initialize(QSurface* surface);
    bool IsInitialized() const;
    // Whether tasks run on a thread of their own.
    bool IsThreaded() const;
    // Queues `task`; wait for it with its WaitForComplete. Without a context
    // the task completes at once without running.
    void DoBackgroundTask(boost::intrusive_ptr<IOglTask> task);

    // From inside a task: the context made current on `surface`, and the
    // swap of its buffers.
    bool MakeCurrent(QSurface* surface);
    void SwapBuffers(QSurface* surface);
    // Moves the context off `surface`, which is about to go, where a task
    // left it current; waits until it has. Not from inside a task.
    void LeaveSurface(QSurface* surface);
    // Runs the tasks already handed over, ends the drawing thread and lets
    // the context go; later tasks complete at once without running, until
    // Initialize makes a new context. GUI thread; also run when the Qt
    // application goes.
    void Deinitialize();

    OglManager(const OglManager&) = delete;
    OglManager& operator=(const OglManager&) = delete;

private:
    OglManager();
    ~OglManager();

    struct Impl;
    const std::unique_ptr<Impl> d;
};

}  // namespace Korvel::Ogl
