#include "FakeEditorController.h"

#include "../ModelEditor.h"
#include "../SceneEditor.h"
#include <stagetools/SceneHelper.h>

#include <interface/Effect/Id.h>
#include <interface/Effect/Transpose.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Message/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <qtaids/ExclusiveClient.h>

#include <gtest/gtest.h>

#include <QtWidgets/QGraphicsScene>

#include <memory>
#include <vector>

namespace {

// The clips' owner (the timeline controller's part that applies changes).
struct ClipOwner : Message::View<Timeline::Clip> {
    ClipOwner() : PubSub::Agent("ClipEngine") {}
    using Message::View<Timeline::Clip>::doAdd;
};

const Effect::Transpose* transposeOf(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::Transpose)
            return static_cast<const Effect::Transpose*>(effect);
    return nullptr;
}

// A rotation tool: its control is an angle, which it loads from the clip's
// rotation effect and applies back to the clip; its scene shows the clip
// as it is.
class RotateTool : public Message::View<Timeline::Clip> {
public:
    explicit RotateTool(FakeEditorController& controller)
        : PubSub::Agent("RotateTool"),
          model([](const ModelEditor::Clips& clips, const Timeline::Object*) { return clips.size() == 1; },
                [](ModelEditor::Clips& clips, const Timeline::Object*) {
                    for (auto it = clips.begin(); it != clips.end();)
                        it = (*it)->file ? std::next(it) : clips.erase(it);
                }),
          scene(model, model.session()) {
        scene.setSceneHelper(&helper);
        scene.setSceneSizeDelegate(clipSizeDelegate({}));
        QObject::connect(&scene, &AbstractEditor::load, [this] { onLoad(); });
        QObject::connect(&scene, &AbstractEditor::apply, [this] { onApply(); });
        QObject::connect(&scene, &AbstractEditor::reset, [this] { angle = 0; });
    }

    const Timeline::Clip* clip() const { return *model.session()->clips.begin(); }

    void onLoad() {
        observe(clip());
        const Effect::Transpose* transpose = transposeOf(clip());
        angle = transpose ? static_cast<int>(transpose->angle) : 0;
        scene.sceneClient()->use();
    }

    void onApply() {
        auto effect = std::make_unique<Effect::Transpose>();
        effect->angle = angle;
        auto chain = change(clip());
        const Effect::Transpose* old = transposeOf(clip());
        if (old)
            chain->removeEffect(old);
        chain->effects.push_back(effect.get());
        made.push_back(std::move(effect));
    }

    SceneHelper helper{new QGraphicsScene, nullptr};
    ModelEditor model;
    SceneEditor scene;
    int angle = 0;
    std::vector<std::unique_ptr<Effect::Transpose>> made;
};

TEST(ClipToolSessionTest, LoadApplyAndResetWorkOnTheClip) {
    FakeEditorController controller;
    ClipOwner owner;
    // A clip of a 320x240 video turned by 90 degrees, and a title clip without a file.
    Media::File::Track::Video track;
    track.width = 320;
    track.height = 240;
    Media::File file;
    file.videoTracks.push_back(&track);
    Timeline::Object timeline;
    Timeline::Clip clip;
    clip.file = &file;
    clip.timeline = &timeline;
    Effect::Transpose turned;
    turned.angle = 90;
    clip.effects.push_back(&turned);
    Timeline::Clip title;
    owner.doAdd(&clip, true);

    RotateTool tool(controller);
    ModelEditor::Clips candidates{&clip, &title};
    tool.model.filterClips(candidates);
    ASSERT_TRUE(tool.model.canAccept(candidates));
    controller.edit(tool.model.session(), &timeline, candidates);

    controller.load(tool.model.session());
    EXPECT_EQ(tool.angle, 90);
    EXPECT_EQ(tool.helper.scene()->sceneRect(), QRectF(0, 0, 600, 800));
    EXPECT_TRUE(tool.scene.sceneClient()->isInUse());

    tool.angle = 180;
    controller.apply(tool.model.session());
    ASSERT_NE(transposeOf(&clip), nullptr);
    EXPECT_EQ(static_cast<int>(transposeOf(&clip)->angle), 180);
    EXPECT_EQ(clip.effects.size(), 1u) << "the old rotation is replaced";
    controller.load(tool.model.session());
    EXPECT_EQ(tool.helper.scene()->sceneRect(), QRectF(0, 0, 800, 600));

    tool.angle = 270;
    controller.resetSession(tool.model.session());
    EXPECT_EQ(tool.angle, 0);
    EXPECT_EQ(static_cast<int>(transposeOf(&clip)->angle), 180) << "a reset leaves the clip";
    EXPECT_FALSE(tool.scene.sceneClient()->isInUse());
}

}  // namespace
