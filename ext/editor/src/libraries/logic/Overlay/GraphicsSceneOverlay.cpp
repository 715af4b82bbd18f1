#include "logic/Overlay/GraphicsSceneOverlay.h"

#include <engine/PixFmt.h>
#include <engine/core/Statistics.h>
#include <engine/frames/DataVideoFF.h>
#include <scenebase/CommonDPI.h>

#include <QtGui/QImage>

namespace Korvel::Proc {

GraphicsSceneOverlay::GraphicsSceneOverlay() {
    renderer_.moveToThread(&thread_);
    thread_.start(QThread::InheritPriority);
    Reset();
}

GraphicsSceneOverlay::~GraphicsSceneOverlay() {
    // The scene and its clock go in the thread that made them, after any
    // call still queued there.
    QMetaObject::invokeMethod(&renderer_, "clear", Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    heldPicture_.reset();
}

void GraphicsSceneOverlay::Reset() {
    heldPicture_.reset();
}

Core::Property GraphicsSceneOverlay::GetStatistic() const {
    return Core::MakeStatistics("GetStatistic", statTime_, statCount_);
}

boost::intrusive_ptr<IDataVideo> GraphicsSceneOverlay::GetPicture(long long time, const Conf::FrameInfo& info,
                                                                  CropInfo& /*crop*/) {
    if (!configured_)
        return nullptr;
    Reset();
    boost::intrusive_ptr<IDataVideo> picture = DataVideoFF::Create(PF_ARGB32, info);
    // The scene is painted straight into the frame's pixels.
    QImage image(picture->GetData(0), static_cast<int>(info.width), static_cast<int>(info.height),
                 picture->GetStride(0), QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 0));
    applyCommonDPI(image);
    bool painted = false;
    QMetaObject::invokeMethod(&renderer_, "render", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, painted),
                              Q_ARG(avTime, time), Q_ARG(QImage*, &image));
    if (!painted)
        return nullptr;
    ++statCount_;
    heldPicture_ = picture;
    return picture;
}

void GraphicsSceneOverlay::Configure(const GraphicsSceneRenderer::Configurator& config) {
    bool built = false;
    QMetaObject::invokeMethod(&renderer_, "configure", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, built),
                              Q_ARG(GraphicsSceneRenderer::Configurator, config));
    configured_ = built;
    if (!configured_)
        Reset();
}

void GraphicsSceneOverlay::SetRenderHints(QPainter::RenderHints /*hints*/) {}

}  // namespace Korvel::Proc
