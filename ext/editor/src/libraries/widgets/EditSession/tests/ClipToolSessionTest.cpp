#include "FakeEditorController.h"
#include "RotateTool.h"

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

    RotateTool tool;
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
