#include "glvideoview/DrawTask.h"

#include "glvideoview/PictureTexture.h"

#include <glhub/OglManager.h>
#include <glhub/ShaderStorage.h>

#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>

namespace Korvel::Player {

QPoint DrawTask::overlayOrigin(IVideoRenderer::AlignmentFlag alignment, const QSize& window, const QSize& overlay) {
    int x = 0;
    if (alignment & IVideoRenderer::AlignHCenter)
        x = window.width() / 2 - overlay.width() / 2;
    else if (alignment & IVideoRenderer::AlignRight)
        x = window.width() - overlay.width();
    int y = 0;
    if (alignment & IVideoRenderer::AlignVCenter)
        y = window.height() / 2 - overlay.height() / 2;
    else if (alignment & IVideoRenderer::AlignBottom)
        y = 0;
    else if (alignment & IVideoRenderer::AlignTop)
        y = window.height() - overlay.height();
    return {x, y};
}

void DrawTask::Run(Ogl::OglCapability capability, const Ogl::ShaderStorage& shaders) {
    Ogl::OglManager* manager = Ogl::OglManager::GetInstance();
    if (!manager->MakeCurrent(scene_.surface))
        return;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QOpenGLFunctions* gl = context->functions();
    gl->glFlush();
    if (capability >= 3)
        gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    const int W = scene_.size.width();
    const int H = scene_.size.height();
    gl->glViewport(0, 0, W, H);
    gl->glClearColor(scene_.background[0], scene_.background[1], scene_.background[2], 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);

    if (scene_.frame) {
        const QRect& r = scene_.imageRect;
        // The rectangle counts rows from the top, OpenGL from the bottom.
        const int x = r.left();
        const int y = H - 1 - r.bottom();
        gl->glViewport(x, y, r.width(), r.height());
        {
            Ogl::EnableState scissor(GL_SCISSOR_TEST);
            gl->glScissor(x, y, r.width(), r.height());
            const float level = capability >= 3 ? 0.0f : 1.0f;
            gl->glClearColor(level, level, level, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        }
        if (capability >= 3) {
            Ogl::EnableState blend(GL_BLEND);
            gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            scene_.frameTexture->Show(*context, scene_.frame).Draw(shaders.FrameQuad(), shaders);
            if (scene_.overlay) {
                const Conf::FrameInfo info = scene_.overlay->GetFrameInfo();
                const QSize overlaySize(static_cast<int>(info.width), static_cast<int>(info.height));
                const QPoint at = overlayOrigin(scene_.alignment, scene_.size, overlaySize);
                gl->glViewport(at.x(), at.y(), overlaySize.width(), overlaySize.height());
                scene_.overlayTexture->Show(*context, scene_.overlay).Draw(shaders.FrameQuad(), shaders);
            }
        }
    }
    if (scene_.grab && W > 0 && H > 0) {
        QImage image(W, H, QImage::Format_RGBA8888);
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl->glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        grabbed_ = image.mirrored();
    }
    manager->SwapBuffers(scene_.surface);
}

}  // namespace Korvel::Player
