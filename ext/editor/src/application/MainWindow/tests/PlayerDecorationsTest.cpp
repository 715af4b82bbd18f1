// The editors' decorations on the player, as the user meets them: the crop
// tool opened on a clip draws its frame and thirds grid over the picture, and
// the frame narrowed with its handle leaves the picture outside it veiled.
#include "MainWindowFixture.h"
#include "PlainClip.h"

#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>
#include <view/Workspace/WorkspaceWidget.h>

#include "VisibleFrame.h"
#include <stagetools/Items/FrameItem.h>

#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <QtGui/QImage>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>

namespace MainWindowTests {
namespace {

// A plain mid-grey picture, so that lines and veils over it show.
QString greyClip() { return plainClip("0x808080", 2); }

int brightness(const QImage& image, const QPoint& at) { return qGray(image.pixel(at)); }

class PlayerDecorationsTest : public MainWindowFixture {
protected:
    PlayerSceneView* view() const { return child<PlayerView>("playerView")->sceneView(); }

    // The crop frame on the player's scene; null while there is none.
    FrameItem* cropFrame() const { return VisibleFrame(*view()->scene()); }

    // The crop tool opened on the grey clip, its picture shown.
    void openCrop() {
        addClip(greyClip());
        const Timeline::Clip* video = nullptr;
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video)
                video = clip;
        ASSERT_NE(video, nullptr);
        clickClip(video);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->selection->items.count(video) == 1; }));
        child<WorkspaceWidget>("workspaceWidget")->toolActions().value(Tool::CropAndRotate)->trigger();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return cropFrame() && view()->isVisible(); }));
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            const int level = brightness(grab(), at(0.5, 0.5));
            return level > 100 && level < 160;
        })) << "the clip's picture shows";
    }

    QImage grab() const { return view()->viewport()->grab().toImage(); }

    // The point of the viewport at a fraction of the crop frame's width and
    // height.
    QPoint at(double x, double y) const {
        const QRectF frame = cropFrame()->sceneBoundingRect();
        return view()->mapFromScene(frame.left() + frame.width() * x, frame.top() + frame.height() * y);
    }

    // How many of the rows between the fractions `from` and `to` of the
    // frame's height have a light pixel within a pixel of the column at the
    // fraction `x` of its width.
    int lightRows(double x, double from, double to) const {
        const QImage image = grab();
        const QPoint top = at(x, from), bottom = at(x, to);
        int light = 0;
        for (int y = top.y(); y <= bottom.y(); ++y) {
            int brightest = 0;
            for (int dx = -1; dx <= 1; ++dx)
                brightest = std::max(brightest, brightness(image, QPoint(top.x() + dx, y)));
            light += brightest > 200;
        }
        return light;
    }
};

TEST_F(PlayerDecorationsTest, TheCropFrameShowsItsThirdsGridOverThePicture) {
    openCrop();
    if (HasFatalFailure())
        return;
    // Between the handles and the upper third: the dashed grid lines light
    // about half their length, the picture between them none.
    for (const double third : {1.0 / 3, 2.0 / 3}) {
        const int rows = at(third, 0.3).y() - at(third, 0.1).y() + 1;
        EXPECT_GE(lightRows(third, 0.1, 0.3), rows / 4) << "grid line at " << third;
    }
    EXPECT_EQ(lightRows(0.5, 0.1, 0.3), 0) << "no line in the middle";
}

TEST_F(PlayerDecorationsTest, ANarrowedCropFrameIsOutlinedAndVeilsThePictureOutsideIt) {
    openCrop();
    if (HasFatalFailure())
        return;
    const QPoint leftHandle = at(0, 0.5);
    const int width = at(1, 0.5).x() - leftHandle.x();
    // Pressed just inside the frame, on the handle that straddles its edge.
    const QPoint pressed = leftHandle + QPoint(2, 0);
    drag(view()->viewport(), pressed, pressed + QPoint(width / 4, 0));
    const int left = at(0, 0.5).x();
    ASSERT_GT(left, leftHandle.x() + width / 8) << "the frame's left edge followed the handle";

    const QImage image = grab();
    const int outside = brightness(image, QPoint((leftHandle.x() + left) / 2, at(0, 0.5).y()));
    const int inside = brightness(image, at(0.5, 0.5));
    EXPECT_GT(inside, 100) << "the picture in the frame is as it was";
    EXPECT_LT(outside, inside - 30) << "the picture outside the frame is veiled";
    const int rows = at(0, 0.4).y() - at(0, 0.1).y() + 1;
    EXPECT_GE(lightRows(0, 0.1, 0.4), rows * 3 / 4) << "the frame's edge is outlined";
}

}  // namespace
}  // namespace MainWindowTests
