// Where the export dialog comes up: over the middle of its parent with the
// size of the tab it opens on, kept on the screen.
#include "ExportDialogFixture.h"

#include <EventLoop.h>

#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdlib>

namespace ExportDialogTests {
namespace {

// The frame of that size centred on the parent, moved into the screen's
// available area (its left and top edges win when it is larger).
QRect centredOn(const QWidget& parent, const QSize& size) {
    QRect frame(QPoint(), size);
    frame.moveCenter(parent.frameGeometry().center());
    const QRect screen = parent.screen()->availableGeometry();
    frame.moveRight(std::min(frame.right(), screen.right()));
    frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
    frame.moveLeft(std::max(frame.left(), screen.left()));
    frame.moveTop(std::max(frame.top(), screen.top()));
    return frame;
}

class ExportDialogPlacementTest : public ExportDialogFixture {
protected:
    ExportDialogPlacementTest() : exportDialog(&parent) {
        const QRect screen = parent.screen()->availableGeometry();
        parent.setGeometry(
            QRect(screen.topLeft() + QPoint(screen.width() / 4, screen.height() / 4), screen.size() / 2));
        parent.show();
        exportDialog.timelineObserve(&timeline);
        exportDialog.videoObserve(&timeline);
        exportDialog.audioObserve(&timeline);
        TestSupport::settle();
    }
    // Opens the dialog on the tab as the main window's Export menu does.
    void open(Export::ExportTab tab) {
        exportDialog.openTab(tab);
        exportDialog.show();
        TestSupport::settle();
    }
    // A pixel either way is the rounding of the centre.
    void expectCentred() {
        const QRect frame = exportDialog.frameGeometry();
        const QPoint offset = frame.topLeft() - centredOn(parent, frame.size()).topLeft();
        EXPECT_LE(std::abs(offset.x()), 1) << frame.x() << " wide " << frame.width();
        EXPECT_LE(std::abs(offset.y()), 1) << frame.y() << " high " << frame.height();
    }

    QWidget parent;
    ExportDialog exportDialog;
};

class ExportDialogFirstPlacementTest : public ExportDialogPlacementTest,
                                      public testing::WithParamInterface<Export::ExportTab> {};

TEST_P(ExportDialogFirstPlacementTest, CentredOnParentWithTheTabsSize) {
    open(GetParam());
    expectCentred();
}

TEST_F(ExportDialogPlacementTest, ShownAgainOnTheWiderOnlineTabCentredWithItsSize) {
    open(Export::ExportTab::Video);
    exportDialog.hide();
    open(Export::ExportTab::Online);
    expectCentred();
}

INSTANTIATE_TEST_SUITE_P(Tabs, ExportDialogFirstPlacementTest,
                         testing::Values(Export::ExportTab::Online, Export::ExportTab::Video,
                                         Export::ExportTab::Audio));

}  // namespace
}  // namespace ExportDialogTests
