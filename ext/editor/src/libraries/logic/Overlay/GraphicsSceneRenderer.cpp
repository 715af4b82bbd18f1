#include "logic/Overlay/GraphicsSceneRenderer.h"

#include <QtCore/QTimeLine>
#include <QtGui/QImage>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsScene>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

namespace Korvel::Proc {

namespace {

// Every picture is painted with these four hints, whatever the overlay's
// user asks for. The fourth, high-quality antialiasing (0x08), lost its name
// in Qt 5.14 and is kept by value.
const QPainter::RenderHints kRenderHints = QPainter::Antialiasing | QPainter::TextAntialiasing |
                                           QPainter::SmoothPixmapTransform | QPainter::RenderHint(0x08);

}  // namespace

GraphicsSceneRenderer::GraphicsSceneRenderer(QObject* parent) : QObject(parent) {
    qRegisterMetaType<avTime>("avTime");
    qRegisterMetaType<QImage*>("QImage*");
    qRegisterMetaType<QGraphicsItem*>("QGraphicsItem*");
    qRegisterMetaType<Configurator>("GraphicsSceneRenderer::Configurator");
}

GraphicsSceneRenderer::~GraphicsSceneRenderer() {
    clear();
}

void GraphicsSceneRenderer::setScene(QGraphicsScene* scene) {
    delete scene_;
    scene_ = scene;
}

void GraphicsSceneRenderer::setTimeline(QTimeLine* timeline) {
    delete timeline_;
    timeline_ = timeline;
}

void GraphicsSceneRenderer::clear() {
    setScene(nullptr);
    setTimeline(nullptr);
}

bool GraphicsSceneRenderer::configure(GraphicsSceneRenderer::Configurator config) {
    clear();
    if (config.empty())
        return false;
    // An exception leaving a slot of a queued call would end the program.
    try {
        config(this);
    } catch (...) {
        LOG(ERROR) << "The title scene could not be built: " << boost::current_exception_diagnostic_information();
        clear();
    }
    return scene_ != nullptr;
}

bool GraphicsSceneRenderer::render(avTime timeStamp, QImage* outputImage) {
    if (!outputImage || !scene_)
        return false;
    // An exception leaving the slot would end the program. Qt's scene is
    // not safe against exceptions from its items: one thrown while painting
    // leaves it unable to find its items, so it is dropped.
    try {
        return paint(timeStamp, *outputImage);
    } catch (...) {
        LOG(ERROR) << "The title scene could not be painted and is dropped: "
                   << boost::current_exception_diagnostic_information();
        if (painter_.isActive())
            painter_.end();
        clear();
        return false;
    }
}

bool GraphicsSceneRenderer::paint(avTime timeStamp, QImage& image) {
    if (timeline_)
        timeline_->setCurrentTime(static_cast<int>(timeStamp / 1000));
    const QRectF frame(0, 0, image.width(), image.height());
    if (scene_->items(frame, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform()).isEmpty())
        return false;
    painter_.begin(&image);
    painter_.setRenderHints(kRenderHints);
    scene_->render(&painter_, frame, frame, Qt::KeepAspectRatio);
    painter_.end();
    return true;
}

}  // namespace Korvel::Proc
