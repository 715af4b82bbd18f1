// The crop tool on clips of every shape: the clip's whole picture and the
// crop frame over it fit in the player's pane, handles and all, as large as
// the pane allows, whether the clip is landscape, portrait or turned.
#include "ClipShapes.h"

#include <QtCore/QRect>
#include <QtCore/QRectF>

#include <QtGui/QImage>
#include <QtWidgets/QGraphicsItem>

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

// The view keeps room around the picture: every handle of the crop frame
// shows whole inside the pane, and the pane's rim is its background.
TEST_P(TurnedCropTest, TheHandlesShowWholeInsideThePane) {
    ASSERT_NE(addShapedClip(), nullptr);
    ASSERT_TRUE(openTool(Tool::CropAndRotate)) << "the crop frame shows";
    const QRect pane = view()->viewport()->rect();
    const auto handles = [&] {
        QList<QRectF> shown;
        for (QGraphicsItem* item : view()->scene()->items())
            if (QGraphicsObject* object = item->toGraphicsObject();
                object && object->isVisible() && object->inherits("DecorationTool"))
                shown << view()->mapFromScene(object->sceneBoundingRect()).boundingRect();
        return shown;
    };
    // The view has fitted the picture once the frame is in the pane.
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const QRectF shown = view()->mapFromScene(frame()->sceneBoundingRect()).boundingRect();
        return !handles().isEmpty() && QRectF(pane).adjusted(-1, -1, 1, 1).contains(shown) &&
               std::max(shown.width() / pane.width(), shown.height() / pane.height()) > 0.75;
    }));
    for (const QRectF& handle : handles())
        EXPECT_TRUE(QRectF(pane).contains(handle))
            << "handles at (" << handle.x() << ", " << handle.y() << ") " << handle.width() << " x " << handle.height()
            << " in a pane of " << pane.width() << " x " << pane.height();

    const QImage grab = view()->viewport()->grab().toImage();
    const int rim = 2;
    int lit = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            const bool onRim = x < rim || y < rim || x >= grab.width() - rim || y >= grab.height() - rim;
            lit += onRim && qGray(grab.pixel(x, y)) > 24;
        }
    EXPECT_EQ(lit, 0) << "pixels of the picture or its handles on the pane's rim";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TurnedCropTest, testing::ValuesIn(clipShapes),
                         [](const testing::TestParamInfo<ClipShape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
