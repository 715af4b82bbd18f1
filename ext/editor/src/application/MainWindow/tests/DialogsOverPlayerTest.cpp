// The dialogs that open over the player leave the main window as it was:
// the stabilization window, which borrows the player, leaves the pane in
// its place with the paused picture, and the export dialog, whichever way it
// opens, leaves the paused frame in the player behind it.
#include "PlainClip.h"
#include "WindowExport.h"

#include <dialogs/ExportDialog.h>
#include <dialogs/StabilizationSetupDialog.h>
#include <view/ClipEditors/StabilizeControlEditor.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/Playback/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>
#include <ModalAnswer.h>
#include <VideoWindowCounter.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <functional>

namespace MainWindowTests {
namespace {

bool looksRed(QRgb pixel) { return qRed(pixel) > 160 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

class DialogsOverPlayerTest : public ExportingWindowFixture {
protected:
    // The red clip on the timeline, paused on its first frame.
    void addRedClip() {
        addClip(plainClip("red", 3));
        ASSERT_TRUE(lengthBecomes(3000));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return looksRed(drawnMiddle()); })) << "the clip's frame shows";
        const Playback::Object* playback = child<PlayerControlPanel>("playerControlPanel")->playback();
        ASSERT_TRUE(playback && playback->state != Playback::Object::Playing);
    }
    // The middle of the player's video window, drawn again.
    static QRgb drawnMiddle() {
        Korvel::Player::VideoPlaybackOpenglWindow* video = Korvel::Test::FindVideoWindow();
        const QImage drawn = video ? video->grabImage() : QImage();
        return drawn.isNull() ? 0 : drawn.pixel(drawn.rect().center());
    }
    QWidget* pane() const { return child<QWidget>("playerFrame"); }
    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
};

TEST_F(DialogsOverPlayerTest, TheStabilizationWindowOpensOverAnUnchangedMainWindow) {
    addRedClip();
    if (HasFatalFailure())
        return;
    for (const auto& [clip, timing] : timeline()->clips)
        if (clip->type == Timeline::Clip::Video)
            select(clip);
    if (HasFatalFailure())
        return;
    workspace()->toolActions().value(Tool::Stabilization)->trigger();
    TestSupport::settle();
    const QRect paneBefore = pane()->geometry();
    const QRect workspaceBefore = workspace()->geometry();
    auto* view = child<PlayerView>("playerView");
    const QPoint pictureMiddle = view->mapTo(pane(), view->rect().center());

    auto* stabilize = workspace()->findChild<StabilizeControlEditor*>()->findChild<QPushButton*>("stabilize");
    ASSERT_NE(stabilize, nullptr);
    QTest::mouseClick(stabilize, Qt::LeftButton);
    StabilizationSetupDialog* dialog = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        dialog = window->findChild<StabilizationSetupDialog*>();
        return dialog && dialog->isVisible();
    }));
    TestSupport::settle();
    ASSERT_TRUE(dialog->isAncestorOf(view)) << "the window shows the player";

    EXPECT_TRUE(pane()->isVisible()) << "the player's pane stays";
    EXPECT_EQ(pane()->geometry(), paneBefore);
    EXPECT_EQ(workspace()->geometry(), workspaceBefore) << "the tools keep their width";
    const QImage behind = pane()->grab().toImage();
    EXPECT_TRUE(looksRed(behind.pixel(pictureMiddle))) << "the pane shows the paused picture behind the window";

    QPointer<StabilizationSetupDialog> closing = dialog;
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    // The closed window goes on the event loop's next turn, giving the player back.
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull() && pane()->isAncestorOf(view) && view->isVisible();
    })) << "the player is back in its pane";
    EXPECT_EQ(pane()->geometry(), paneBefore);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return looksRed(drawnMiddle()); }));
}

// The ways the export dialog opens from the main window.
struct ExportEntry {
    const char* name;
    std::function<void(MainWindow&)> open;
};

template <class W>
W* named(MainWindow& window, const char* name) {
    return window.findChild<W*>(QString::fromLatin1(name));
}

class ExportOverPlayerTest : public DialogsOverPlayerTest, public testing::WithParamInterface<ExportEntry> {};

TEST_P(ExportOverPlayerTest, TheExportDialogLeavesThePausedFrameInThePlayer) {
    addRedClip();
    if (HasFatalFailure())
        return;
    auto* panel = child<PlayerControlPanel>("playerControlPanel");
    const Composition::Object* shown = panel->composition();
    bool opened = false;
    whenModal<ExportDialog>([&](ExportDialog& dialog) {
        opened = true;
        TestSupport::settle();
        EXPECT_EQ(panel->composition(), shown) << "the player keeps the project";
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return looksRed(drawnMiddle()); }))
            << "the player behind the dialog shows " << std::hex << drawnMiddle();
        dialog.reject();
    });
    GetParam().open(*window);
    EXPECT_TRUE(opened);
    EXPECT_EQ(panel->composition(), shown);
    EXPECT_TRUE(looksRed(drawnMiddle()));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ExportOverPlayerTest,
    testing::Values(ExportEntry{"ExportButton",
                                [](MainWindow& window) {
                                    QTest::mouseClick(named<QWidget>(window, "exportButtonFrame")
                                                          ->findChild<QPushButton*>(QStringLiteral("exportButton")),
                                                      Qt::LeftButton);
                                }},
                    ExportEntry{"ExportVideo",
                                [](MainWindow& window) { named<QAction>(window, "actionExportVideo")->trigger(); }},
                    ExportEntry{"Share",
                                [](MainWindow& window) { named<QAction>(window, "actionShareToYoutube")->trigger(); }}),
    [](const testing::TestParamInfo<ExportEntry>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace MainWindowTests
