#include "glhub/OglManager.h"

#include "glhub/IOglTask.h"
#include "glhub/ShaderStorage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtGui/QSurface>

#include <glog/logging.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Korvel::Ogl {

namespace {

OglCapability capabilityOf(QOpenGLContext& context) {
    const QSurfaceFormat format = context.format();
    if (context.isOpenGLES() || format.majorVersion() >= 3 ||
        context.hasExtension(QByteArrayLiteral("GL_EXT_framebuffer_object")))
        return 3;
    return 1;
}

// Makes the context current on the offscreen surface where it is current
// on `surface`.
class LeaveTask final : public IOglTask {
public:
    LeaveTask(QOpenGLContext& context, QOffscreenSurface& offscreen, QSurface* surface)
        : IOglTask(0), context_(context), offscreen_(offscreen), surface_(surface) {}
    void Run(OglCapability, const ShaderStorage&) override {
        if (context_.surface() == surface_)
            context_.makeCurrent(&offscreen_);
    }

private:
    QOpenGLContext& context_;
    QOffscreenSurface& offscreen_;
    QSurface* const surface_;
};

}  // namespace

struct OglManager::Impl {
    // Runs one task with the context current: on the OpenGL thread or inline.
    void RunTask(IOglTask& task);
    void ThreadLoop();

    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> offscreen;
    std::unique_ptr<ShaderStorage> shaders;
    OglCapability capability = 0;
    bool threaded = false;
    std::unique_ptr<QThread> thread;

    std::mutex mutex;  // protects queue and stopping
    std::condition_variable wake;
    std::deque<boost::intrusive_ptr<IOglTask>> queue;
    bool stopping = false;
};

OglManager::OglManager() : d(new Impl) {}

OglManager::~OglManager() = default;

OglManager* OglManager::GetInstance() {
    // Lives until the Qt application goes, which shuts it down.
    static OglManager* manager = [] {
        auto* made = new OglManager;
        qAddPostRoutine([] { GetInstance()->Deinitialize(); });
        return made;
    }();
    return manager;
}

void OglManager::Initialize(QSurface* surface) {
    if (d->context || !surface)
        return;
    d->context = std::make_unique<QOpenGLContext>();
    d->context->setFormat(surface->format());
    if (!d->context->create()) {
        LOG(ERROR) << "No OpenGL context could be made";
        d->context.reset();
        return;
    }
    d->offscreen = std::make_unique<QOffscreenSurface>();
    d->offscreen->setFormat(d->context->format());
    d->offscreen->create();
    d->threaded = d->context->supportsThreadedOpenGL();
    if (d->threaded) {
        d->thread.reset(QThread::create([this] { d->ThreadLoop(); }));
        d->thread->setObjectName(QStringLiteral("OpenGL"));
        d->context->moveToThread(d->thread.get());
        d->thread->start();
    }
    LOG(INFO) << "OpenGL " << d->context->format().majorVersion() << "." << d->context->format().minorVersion()
              << (d->threaded ? " on a thread of its own" : " on the GUI thread");
}

bool OglManager::IsInitialized() const { return d->context != nullptr; }

bool OglManager::IsThreaded() const { return d->threaded; }

void OglManager::DoBackgroundTask(boost::intrusive_ptr<IOglTask> task) {
    if (!task)
        return;
    if (!d->context) {
        task->Complete(nullptr);
        return;
    }
    if (!d->threaded) {
        d->RunTask(*task);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->stopping) {
            d->queue.push_back(std::move(task));
            d->wake.notify_one();
            return;
        }
    }
    task->Complete(nullptr);
}

void OglManager::Impl::ThreadLoop() {
    for (;;) {
        boost::intrusive_ptr<IOglTask> task;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                break;
            task = std::move(queue.front());
            queue.pop_front();
        }
        RunTask(*task);
    }
    // The context's objects go on the thread that used them.
    if (context && context->makeCurrent(offscreen.get())) {
        shaders.reset();
        context->doneCurrent();
    }
    context.reset();
}

void OglManager::Impl::RunTask(IOglTask& task) {
    std::exception_ptr failure;
    try {
        // A window the last task drew into stays current: Mesa's GLX lets go
        // of a window's buffers whenever its context leaves it, and the next
        // draw would make them anew.
        if (QOpenGLContext::currentContext() == context.get() || context->makeCurrent(offscreen.get())) {
            if (!shaders) {
                shaders = std::make_unique<ShaderStorage>(*context);
                capability = shaders->IsValid() ? capabilityOf(*context) : 1;
            }
            if (capability >= task.MinCapability())
                task.Run(capability, *shaders);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    task.Complete(failure);
}

bool OglManager::MakeCurrent(QSurface* surface) { return d->context && d->context->makeCurrent(surface); }

void OglManager::LeaveSurface(QSurface* surface) {
    if (!d->context)
        return;
    const boost::intrusive_ptr<LeaveTask> task(new LeaveTask(*d->context, *d->offscreen, surface));
    DoBackgroundTask(task);
    try {
        task->WaitForComplete();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Moving the OpenGL context off a surface failed: " << e.what();
    }
}

void OglManager::SwapBuffers(QSurface* surface) {
    if (d->context)
        d->context->swapBuffers(surface);
}

void OglManager::Deinitialize() {
    if (!d->context)
        return;
    if (d->thread) {
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            d->stopping = true;
        }
        d->wake.notify_all();
        d->thread->wait();
        d->thread.reset();
    } else if (d->context && d->context->makeCurrent(d->offscreen.get())) {
        d->shaders.reset();
        d->context->doneCurrent();
    }
    d->context.reset();
    d->offscreen.reset();
    d->stopping = false;
    d->threaded = false;
    LOG(INFO) << "OpenGL shut down";
    // A context gone on its own thread leaves its share group to be deleted
    // on this one, whose event loop may no longer run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace Korvel::Ogl
