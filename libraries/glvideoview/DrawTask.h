#pragma once

#include <glhub/IOglTask.h>

#include <playbackcore/IVideoRenderer.h>

#include <engine/frames/DataVideoOGL.h>

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QImage>

#include <memory>

class QSurface;

namespace Korvel::Player {

class PictureTexture;

// One drawing of a video window: background, picture in its rectangle and
// overlay, then the swap. Holds its own references to both pictures and to
// the window's textures, which upload a picture only when it changed.
class DrawTask final : public Ogl::IOglTask {
public:
    struct Scene {
        QSurface* surface = nullptr;
        boost::intrusive_ptr<Ogl::DataVideoOGL> frame;
        boost::intrusive_ptr<Ogl::DataVideoOGL> overlay;
        IVideoRenderer::AlignmentFlag alignment = IVideoRenderer::AlignLeft;
        QSize size;  // device pixels
        QRect imageRect;  // window pixels from the top left
        float background[3] = {0, 0, 0};
        bool grab = false;  // read the drawing back before the swap
        std::shared_ptr<PictureTexture> frameTexture;
        std::shared_ptr<PictureTexture> overlayTexture;
    };

    explicit DrawTask(Scene scene) : IOglTask(1), scene_(std::move(scene)) {}

    void Run(Ogl::OglCapability capability, const Ogl::ShaderStorage& shaders) override;
    // What was drawn, when asked to grab; read after WaitForComplete.
    const QImage& grabbed() const { return grabbed_; }

    // Where an overlay of `overlay` goes in a window of `window`, from the
    // bottom left, as OpenGL counts.
    static QPoint overlayOrigin(IVideoRenderer::AlignmentFlag alignment, const QSize& window, const QSize& overlay);

private:
    const Scene scene_;
    QImage grabbed_;
};

}  // namespace Korvel::Player
