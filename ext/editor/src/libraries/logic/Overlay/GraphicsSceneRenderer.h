#pragma once

#include <QtCore/QObject>
#include <QtGui/QPainter>

#include <boost/function.hpp>

class QGraphicsScene;
class QImage;
class QTimeLine;

namespace Korvel::Proc {

// A time in microseconds, under the name it travels with through queued calls.
using avTime = qint64;

// Paints a graphics scene, positioned in time by its clock, into images.
// Lives in the thread of its overlay: the scene, its items and the clock are
// made, used and deleted only there, and the slots are meant to be invoked
// from other threads with a blocking queued call.
class GraphicsSceneRenderer : public QObject {
    Q_OBJECT

public:
    // Builds the scene in the renderer's thread: makes a scene and a clock
    // with the renderer as their parent and hands them over with setScene
    // and setTimeline.
    using Configurator = boost::function<void(GraphicsSceneRenderer*)>;

    // Registers the types that the slots take with Qt's meta-types, under
    // the names the slots spell them with.
    explicit GraphicsSceneRenderer(QObject* parent = nullptr);
    // Deletes the scene and the clock it holds.
    ~GraphicsSceneRenderer() override;

    QGraphicsScene* scene() const { return scene_; }
    // Takes the scene; the one held before is deleted.
    void setScene(QGraphicsScene* scene);
    QTimeLine* timeline() const { return timeline_; }
    // Takes the clock; the one held before is deleted.
    void setTimeline(QTimeLine* timeline);

public slots:
    // Deletes the scene and the clock, then lets `config` build new ones.
    // True when a scene is held afterwards. An empty configurator builds
    // nothing; a configurator that throws is logged and leaves nothing.
    bool configure(GraphicsSceneRenderer::Configurator config);
    // Sets the clock to `timeStamp` (whole milliseconds, truncated) and
    // paints the part of the scene from (0, 0) at the image's size onto the
    // image, one scene unit a pixel. False, with the image untouched, when
    // there is no image or scene or no visible item meets that part. A
    // failure while painting is logged and drops the scene and the clock.
    bool render(avTime timeStamp, QImage* outputImage);
    // Deletes the scene and the clock.
    void clear();

private:
    bool paint(avTime timeStamp, QImage& image);

    QPainter painter_;  // reused for every picture
    QGraphicsScene* scene_ = nullptr;
    QTimeLine* timeline_ = nullptr;
};

}  // namespace Korvel::Proc
