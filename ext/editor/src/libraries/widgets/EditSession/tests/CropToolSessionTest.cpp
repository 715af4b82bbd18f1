#include "FakeEditorController.h"

#include "../ModelEditor.h"
#include "../SceneEditor.h"

#include <stagetools/Items/FrameItem.h>
#include <stagetools/Items/PixmapItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/CropSceneTool.h>

#include <interface/Effect/Crop.h>
#include <interface/Effect/Id.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Message/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <qtaids/ExclusiveClient.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct ClipOwner : Message::View<Timeline::Clip> {
    ClipOwner() : PubSub::Agent("ClipEngine") {}
    using Message::View<Timeline::Clip>::doAdd;
};

const Effect::Crop* cropOf(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (const auto* crop = dynamic_cast<const Effect::Crop*>(effect))
            return crop;
    return nullptr;
}

// A crop tool of the player: on load it shows the clip's frame under its
// crop rectangle on the session's scene, on apply it stores the crop the
// user made back into the clip, and a reset takes the tool off the scene.
class CropTool : public Message::View<Timeline::Clip> {
public:
    CropTool()
        : PubSub::Agent("CropTool"),
          model([](const ModelEditor::Clips& clips, const Timeline::Object*) { return clips.size() == 1; },
                [](ModelEditor::Clips&, const Timeline::Object*) {}),
          scene(model, model.session()),
          tool(CropSceneTool::FreeAspect, nullptr) {
        scene.setSceneHelper(&helper);
        scene.setSceneSizeDelegate(clipSizeDelegate({}));
        QObject::connect(&scene, &AbstractEditor::load, [this] { onLoad(); });
        QObject::connect(&scene, &AbstractEditor::apply, [this] { onApply(); });
        QObject::connect(&scene, &AbstractEditor::reset, [this] { tool.reset(); });
    }

    const Timeline::Clip* clip() const { return *model.session()->clips.begin(); }

    void onLoad() {
        observe(clip());
        const QSizeF size = helper.scene()->sceneRect().size();
        QPixmap frame(size.toSize());
        frame.fill(Qt::gray);
        auto* picture = new PixmapItem(frame);
        auto* rectangle = new FrameItem;
        rectangle->setRect(QRectF(QPointF(0, 0), size));
        const Effect::Crop* crop = cropOf(clip());
        tool.load(&helper, picture, rectangle, crop ? crop->transform.toQTransform() : QTransform());
        scene.sceneClient()->use();
    }

    void onApply() {
        auto effect = std::make_unique<Effect::Crop>();
        effect->transform = Types::Transform::fromQTransform(tool.transform());
        auto chain = change(clip());
        if (const Effect::Crop* old = cropOf(clip()))
            chain->removeEffect(old);
        chain->effects.push_back(effect.get());
        made.push_back(std::move(effect));
    }

    SceneHelper helper{new QGraphicsScene, nullptr};
    ModelEditor model;
    SceneEditor scene;
    CropSceneTool tool;
    std::vector<std::unique_ptr<Effect::Crop>> made;
};

void drag(QGraphicsScene& scene, const QPointF& from, const QPointF& to) {
    for (const auto type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseMove,
                            QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(type == QEvent::GraphicsSceneMousePress ? from : to);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setButtonDownScenePos(Qt::LeftButton, from);
        QCoreApplication::sendEvent(&scene, &event);
    }
}

// The crop that keeps the region (x, y, w, h) of the unit square.
QTransform keeping(double x, double y, double w, double h) {
    return (QTransform::fromScale(w, h) * QTransform::fromTranslate(x, y)).inverted();
}

void expectNear(const QTransform& expected, const QTransform& actual) {
    EXPECT_NEAR(actual.m11(), expected.m11(), 1e-6);
    EXPECT_NEAR(actual.m12(), expected.m12(), 1e-6);
    EXPECT_NEAR(actual.m21(), expected.m21(), 1e-6);
    EXPECT_NEAR(actual.m22(), expected.m22(), 1e-6);
    EXPECT_NEAR(actual.dx(), expected.dx(), 1e-6);
    EXPECT_NEAR(actual.dy(), expected.dy(), 1e-6);
}

TEST(CropToolSessionTest, TheCropMadeOnTheSceneIsStoredInTheClip) {
    FakeEditorController controller;
    ClipOwner owner;
    Media::File::Track::Video track;
    track.width = 320;
    track.height = 240;
    Media::File file;
    file.videoTracks.push_back(&track);
    Timeline::Object timeline;
    Timeline::Clip clip;
    clip.file = &file;
    clip.timeline = &timeline;
    Effect::Crop quarter;  // the middle quarter of the frame
    quarter.transform = Types::Transform::fromQTransform(keeping(0.25, 0.25, 0.5, 0.5));
    clip.effects.push_back(&quarter);
    owner.doAdd(&clip, true);

    CropTool tool;
    controller.edit(tool.model.session(), &timeline, {&clip});
    controller.load(tool.model.session());
    const QRectF scene = tool.helper.scene()->sceneRect();
    ASSERT_FALSE(scene.isEmpty());
    EXPECT_TRUE(tool.scene.sceneClient()->isInUse());
    expectNear(keeping(0.25, 0.25, 0.5, 0.5), tool.tool.transform());

    // The bottom-right handle of the rectangle, dragged a quarter further out.
    const QPointF corner(scene.width() * 0.75, scene.height() * 0.75);
    drag(*tool.helper.scene(), corner, QPointF(scene.width() * 0.875, scene.height() * 0.875));
    controller.apply(tool.model.session());
    ASSERT_NE(cropOf(&clip), nullptr);
    expectNear(keeping(0.25, 0.25, 0.625, 0.625), cropOf(&clip)->transform.toQTransform());
    EXPECT_EQ(clip.effects.size(), 1u) << "the old crop is replaced";

    controller.resetSession(tool.model.session());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tool.helper.hasItems()) << "the reset takes the picture, the rectangle and the handles away";
    EXPECT_TRUE(tool.helper.scene()->items().isEmpty());
    expectNear(keeping(0.25, 0.25, 0.625, 0.625), cropOf(&clip)->transform.toQTransform());
}

}  // namespace
