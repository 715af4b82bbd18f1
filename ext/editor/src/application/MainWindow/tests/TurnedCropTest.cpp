// The crop tool on clips of every shape: the clip's whole picture and the
// crop frame over it fit in the player's pane, handles and all, as large as
// the pane allows, whether the clip is landscape, portrait or turned.
#include "ClipShapes.h"

#include <QtCore/QRect>
#include <QtCore/QRectF>

#include <algorithm>

namespace MainWindowTests {
namespace {

using TurnedCropTest = ClipShapeTest;

TEST_P(TurnedCropTest, TheWholeFrameFitsInThePane) {
    ASSERT_NE(addShapedClip(), nullptr);
    ASSERT_TRUE(openTool(Tool::CropAndRotate)) << "the crop frame shows";
    const QRect pane = view()->viewport()->rect();
    QRectF shown;
    // The frame where the view shows it once the clip's picture has come.
    const bool fits = TestSupport::pumpUntil([&] {
        shown = view()->mapFromScene(frame()->sceneBoundingRect()).boundingRect();
        return QRectF(pane).adjusted(-1, -1, 1, 1).contains(shown) &&
               std::max(shown.width() / pane.width(), shown.height() / pane.height()) > 0.75;
    });
    EXPECT_TRUE(fits) << "the frame at (" << shown.x() << ", " << shown.y() << ") " << shown.width() << " x "
                      << shown.height() << " in a pane of " << pane.width() << " x " << pane.height();
    const QSize picture = GetParam().shown();
    EXPECT_NEAR(shown.width() / shown.height(), double(picture.width()) / picture.height(), 0.02)
        << "the frame is shaped as the picture shown";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TurnedCropTest, testing::ValuesIn(clipShapes),
                         [](const testing::TestParamInfo<ClipShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
