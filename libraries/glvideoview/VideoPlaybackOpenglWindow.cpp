#include "glvideoview/VideoPlaybackOpenglWindow.h"

#include "glvideoview/DrawTask.h"
#include "glvideoview/PictureTexture.h"

#include <glhub/OglManager.h>

#include <playbackcore/PlayerException.h>

#include <engine/frames/DataVideoOGL.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QExposeEvent>
#include <QtGui/QPlatformSurfaceEvent>
#include <QtWidgets/QWidget>

#include <glog/logging.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Korvel::Player {

namespace {

// An uploaded frame, or the player error that a frame of another kind is.
boost::intrusive_ptr<Ogl::DataVideoOGL> uploaded(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                 const char* method) {
    auto* upload = dynamic_cast<Ogl::DataVideoOGL*>(frame.get());
    if (frame && !upload)
        KORVEL_THROW_PLAYER(PlayerException(), "Add upload stream before player", method);
    return upload;
}

// Lets go of a window's textures on the OpenGL thread.
class ReleaseTask final : public Ogl::IOglTask {
public:
    explicit ReleaseTask(std::vector<std::shared_ptr<PictureTexture>> textures) : textures_(std::move(textures)) {}
    void Run(Ogl::OglCapability, const Ogl::ShaderStorage&) override {
        for (const auto& texture : textures_)
            texture->Release();
        ran = true;
    }
    std::atomic<bool> ran{false};

private:
    const std::vector<std::shared_ptr<PictureTexture>> textures_;
};

}  // namespace

struct VideoPlaybackOpenglWindow::Impl {
    bool oglInitialized = false;
    // Used by the drawing tasks only, on the OpenGL thread.
    const std::shared_ptr<PictureTexture> frameTexture = std::make_shared<PictureTexture>();
    const std::shared_ptr<PictureTexture> overlayTexture = std::make_shared<PictureTexture>();
    float background[3] = {0, 0, 0};
    QRect imageRect;

    mutable std::mutex lock;  // protects the five fields below
    ViewResizeMode resizeMode = ResizeFit;
    AspectRatioMode aspectMode = AspectNative;
    boost::intrusive_ptr<Ogl::DataVideoOGL> frame;
    boost::intrusive_ptr<Ogl::DataVideoOGL> overlay;
    AlignmentFlag alignment = static_cast<AlignmentFlag>(AlignLeft | AlignBottom);

    // An update request is posted and has not been handled: frames that
    // come meanwhile are drawn by that one repaint.
    std::atomic<bool> updatePosted{false};
};

VideoPlaybackOpenglWindow::VideoPlaybackOpenglWindow(QWidget* parent)
    : QWindow(parent ? parent->windowHandle() : nullptr), d(new Impl) {
    // Counted references never reach 0: the creator deletes the window.
    AddRef();
    setSurfaceType(QSurface::OpenGLSurface);
    renderLater();
}

VideoPlaybackOpenglWindow::~VideoPlaybackOpenglWindow() {
    Ogl::OglManager::GetInstance()->LeaveSurface(this);
    const boost::intrusive_ptr<ReleaseTask> task(new ReleaseTask({d->frameTexture, d->overlayTexture}));
    Ogl::OglManager::GetInstance()->DoBackgroundTask(task);
    try {
        task->WaitForComplete();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Releasing the video window's textures failed: " << e.what();
    }
    // Without a context the textures went with it.
    if (!task->ran) {
        d->frameTexture->Forget();
        d->overlayTexture->Forget();
    }
}

void VideoPlaybackOpenglWindow::SetResizeMode(ViewResizeMode mode) {
    {
        std::lock_guard<std::mutex> lock(d->lock);
        d->resizeMode = mode;
    }
    renderLater();
}

void VideoPlaybackOpenglWindow::SetAspectRatio(AspectRatioMode mode) {
    {
        std::lock_guard<std::mutex> lock(d->lock);
        d->aspectMode = mode;
    }
    renderLater();
}

void VideoPlaybackOpenglWindow::SetBackgroundColor(uchar r, uchar g, uchar b) {
    d->background[0] = r / 255.0f;
    d->background[1] = g / 255.0f;
    d->background[2] = b / 255.0f;
    renderLater();
}

void VideoPlaybackOpenglWindow::DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    boost::intrusive_ptr<Ogl::DataVideoOGL> upload = uploaded(frame, "DisplayImage");
    {
        std::lock_guard<std::mutex> lock(d->lock);
        d->frame.swap(upload);
    }
    renderLater();
}

void VideoPlaybackOpenglWindow::DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> image,
                                                    AlignmentFlag alignment) {
    boost::intrusive_ptr<Ogl::DataVideoOGL> upload = uploaded(image, "DisplayOverlayImage");
    {
        std::lock_guard<std::mutex> lock(d->lock);
        d->overlay.swap(upload);
        d->alignment = alignment;
    }
    renderLater();
}

void VideoPlaybackOpenglWindow::PrepareForRender(unsigned int, unsigned int) {}

QRect VideoPlaybackOpenglWindow::imageRect() const { return d->imageRect; }

void VideoPlaybackOpenglWindow::renderLater() {
    if (!d->updatePosted.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
}

bool VideoPlaybackOpenglWindow::event(QEvent* e) {
    if (e->type() == QEvent::UpdateRequest) {
        d->updatePosted = false;
        renderNow();
        return true;
    }
    // The context stays current on the window after a draw.
    if (e->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        Ogl::OglManager::GetInstance()->LeaveSurface(this);
    return QWindow::event(e);
}

void VideoPlaybackOpenglWindow::exposeEvent(QExposeEvent*) {
    if (isExposed())
        renderNow();
}

void VideoPlaybackOpenglWindow::renderNow() { render(false); }

QImage VideoPlaybackOpenglWindow::grabImage() { return render(true); }

QImage VideoPlaybackOpenglWindow::render(bool grab) {
    if (!isExposed())
        return {};
    if (!d->oglInitialized) {
        Ogl::OglManager::GetInstance()->Initialize(this);
        d->oglInitialized = true;
        emit initialized();
    }
    const QSize size(qRound(width() * devicePixelRatio()), qRound(height() * devicePixelRatio()));
    if (size.width() < 1 || size.height() < 1)
        return {};
    emit imageDrawBegin();

    DrawTask::Scene scene;
    ViewResizeMode resizeMode;
    AspectRatioMode aspectMode;
    {
        std::lock_guard<std::mutex> lock(d->lock);
        scene.frame = d->frame;
        scene.overlay = d->overlay;
        scene.alignment = d->alignment;
        resizeMode = d->resizeMode;
        aspectMode = d->aspectMode;
    }
    if (scene.frame) {
        const ImageMargins m = ComputeImageRect(resizeMode, aspectMode, scene.frame->GetFrameInfo(), size);
        const QRect rect(QPoint(m.left, m.top), QPoint(size.width() - m.right - 1, size.height() - m.bottom - 1));
        if (rect != d->imageRect) {
            d->imageRect = rect;
            emit imageSizeChange(rect);
        }
    }
    scene.surface = this;
    scene.size = size;
    scene.imageRect = d->imageRect;
    std::copy(std::begin(d->background), std::end(d->background), scene.background);
    scene.grab = grab;
    scene.frameTexture = d->frameTexture;
    scene.overlayTexture = d->overlayTexture;

    const boost::intrusive_ptr<DrawTask> task(new DrawTask(std::move(scene)));
    Ogl::OglManager::GetInstance()->DoBackgroundTask(task);
    try {
        task->WaitForComplete();
    } catch (const std::exception& e) {
        LOG(ERROR) << "Drawing the video window failed: " << e.what();
    }
    emit imageDrawEnd();
    return task->grabbed();
}

}  // namespace Korvel::Player
