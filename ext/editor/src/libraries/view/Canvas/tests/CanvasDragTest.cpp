// The on-canvas editors over real controllers: a drag on the view moves a
// title or a picture-in-picture clip with one change of the timeline, inside
// one edit that the undo history takes as one step; edit() opens each clip
// kind in its editor; the editors give way to whoever takes the scene.
#include "CanvasFixture.h"

#include "../OverlayPresetEditor.h"
#include "../PictureInPictureEditor.h"

#include <view/Player/PlayerSceneView.h>
#include <stagetools/Items/PixmapItem.h>

#include <interface/Effect/Id.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Overlay/Item.h>
#include <interface/Overlay/Preset.h>
#include <qtaids/ExclusiveClient.h>
#include <qtaids/ExclusiveService.h>
#include <util/KUndoStack.h>

#include <EventLoop.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cmath>

namespace CanvasTest {
namespace {

enum class Kind { Title, Pip, MainVideo };

const Effect::PictureInPicture* placementEffect(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::PictureInPicture)
            return dynamic_cast<const Effect::PictureInPicture*>(effect);
    return nullptr;
}

struct DragRow {
    const char* name;
    Kind kind;
    // Through the player's own scene view, or a plain view of the scene.
    bool playerView;
    // The drag on the 640 by 360 view.
    QPoint by;
    // The frame the stored placement is given in: the 1280 by 720
    // reference frame for a title, the unit square for a picture.
    QSizeF frame;
    const char* change;
};

class CanvasDragTest : public CanvasFixture, public testing::WithParamInterface<DragRow> {
protected:
    const Timeline::Clip* clipOf(Kind kind) const {
        return kind == Kind::Title ? titleClip : kind == Kind::Pip ? pipClip : mainClip;
    }
    // The stored translation of the clip's placement.
    QPointF placementOf(Kind kind) const {
        if (kind == Kind::Title) {
            const Types::Transform& t = titleClip->overlay->items.front().transform;
            return {t.m31, t.m32};
        }
        const Effect::PictureInPicture* effect = placementEffect(pipClip);
        return effect ? QPointF(effect->transform.m31, effect->transform.m32) : QPointF(-1, -1);
    }
    // What the user grabs.
    QGraphicsItem* grabbedItem(Kind kind) const {
        if (kind == Kind::Title)
            return static_cast<OverlayPresetEditor*>(widget->overlayEditor())->itemOf(0);
        return static_cast<PictureInPictureEditor*>(widget->pipEditor())->pictureItem();
    }
};

bool near(QPointF a, QPointF b, double tolerance) {
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

TEST_P(CanvasDragTest, ADragIsOneChangeInOneEditAndUndoRestoresIt) {
    const DragRow& row = GetParam();
    if (row.playerView)
        showIn(std::make_unique<PlayerSceneView>());
    const Timeline::Clip* clip = clipOf(row.kind);
    widget->edit(clip);
    ASSERT_NE(widget->currentEditor(), nullptr);
    ASSERT_EQ(widget->currentEditor()->clip(), clip);
    QGraphicsItem* item = grabbedItem(row.kind);
    ASSERT_NE(item, nullptr);
    // The user sees the frame behind, and the clip's picture in place of
    // the placeholder it opens with, before moving anything; the player's
    // view fits itself to that frame.
    const auto pixel = [this] {
        auto* picture = static_cast<PictureInPictureEditor*>(widget->pipEditor())->pictureItem();
        return picture ? picture->pixmap().toImage().pixelColor(10, 10) : QColor();
    };
    const QColor placeholder = pixel();
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        return !scene.sceneBackground().isNull() && (row.kind != Kind::Pip || pixel() != placeholder);
    }));
    TestSupport::settle();
    projects.commitScheduledCommands();
    const int steps = projects.undoStack(timeline)->count();
    const QPointF before = placementOf(row.kind);
    const QPoint from = viewPointOf(item);
    const QTransform shown = view->transform();
    log.entries.clear();

    QSignalSpy finished(widget.get(), &PlayerEditWidget::editFinished);
    drag(from, row.by);
    ASSERT_TRUE(finished.count() == 1 || finished.wait(3000)) << row.name;
    EXPECT_EQ(log.entries, (std::vector<std::string>{"started", row.change, "finished"})) << row.name;
    // The drag in the scene's pixels, in the placement's frame.
    const QSizeF sceneSize = scene.scene()->sceneRect().size();
    const QPointF moved(row.by.x() / shown.m11() * row.frame.width() / sceneSize.width(),
                        row.by.y() / shown.m22() * row.frame.height() / sceneSize.height());
    const QPointF after = placementOf(row.kind);
    EXPECT_TRUE(near(after - before, moved, std::abs(moved.x()) * 0.02))
        << row.name << ": moved by (" << (after - before).x() << ", " << (after - before).y() << ")";
    projects.commitScheduledCommands();
    EXPECT_EQ(projects.undoStack(timeline)->count(), steps + 1) << row.name << ": one undo step";
    EXPECT_EQ(widget->currentEditor()->clip(), clip) << row.name << ": the editor stays open";

    states.undo(timeline);
    EXPECT_TRUE(near(placementOf(row.kind), before, 1e-9)) << row.name;
    // The editor shows the clip as the undo left it.
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        QGraphicsItem* shown = grabbedItem(row.kind);
        return shown && (viewPointOf(shown) - from).manhattanLength() <= 1;
    })) << row.name;
    EXPECT_EQ(log.entries.size(), 4u) << row.name << ": the undo is the only other change";
}

INSTANTIATE_TEST_SUITE_P(
    Clips, CanvasDragTest,
    testing::Values(
        DragRow{"Title", Kind::Title, false, QPoint(45, 30), QSizeF(1280, 720), "changed title"},
        DragRow{"PictureInPicture", Kind::Pip, false, QPoint(64, -36), QSizeF(1, 1), "changed video"},
        DragRow{"TitleInThePlayer", Kind::Title, true, QPoint(45, 30), QSizeF(1280, 720), "changed title"},
        DragRow{"PictureInPictureInThePlayer", Kind::Pip, true, QPoint(64, -36), QSizeF(1, 1), "changed video"}),
    [](const testing::TestParamInfo<DragRow>& info) { return std::string(info.param.name); });

using CanvasEditTest = CanvasFixture;

TEST_F(CanvasEditTest, EditOpensEachClipKindInItsEditorAndTakesTheEditArea) {
    ExclusiveClient barClient(nullptr);
    auto* bar = new QLabel(QStringLiteral("bar"));
    widget->registerClient(&barClient, bar);

    struct Row {
        const char* name;
        const Timeline::Clip* clip;
        CanvasEditor* editor;
    };
    const Row rows[] = {
        {"a title opens in the overlay editor", titleClip, widget->overlayEditor()},
        {"a picture in picture opens in its editor", pipClip, widget->pipEditor()},
        {"the title again", titleClip, widget->overlayEditor()},
    };
    for (const Row& row : rows) {
        barClient.use();
        ASSERT_FALSE(widget->isHidden()) << row.name << ": the bar shows";
        widget->edit(row.clip);
        EXPECT_EQ(widget->currentEditor(), row.editor) << row.name;
        EXPECT_EQ(row.editor->clip(), row.clip) << row.name;
        EXPECT_EQ(scene.holder(), row.editor->sceneClient()) << row.name << ": the editor holds the scene";
        EXPECT_EQ(widget->editArea()->holder(), row.editor->playerClient()) << row.name;
        EXPECT_TRUE(widget->isHidden()) << row.name << ": the editor has no bar, so the area hides";
        EXPECT_TRUE(scene.hasItems()) << row.name;
    }
    EXPECT_EQ(widget->pipEditor()->clip(), nullptr) << "the title's editor took the scene from it";

    widget->edit(mainClip);
    EXPECT_EQ(widget->currentEditor(), widget->overlayEditor()) << "a main video has no canvas editor";
}

TEST_F(CanvasEditTest, TheEditorsShowTheCompositionBehindAndTheClipsOwnPicture) {
    widget->edit(pipClip);
    auto* pip = static_cast<PictureInPictureEditor*>(widget->pipEditor());
    ASSERT_NE(pip->pictureItem(), nullptr);
    // Before the picture arrives the item shows a grey placeholder.
    const QColor placeholder = pip->pictureItem()->pixmap().toImage().pixelColor(10, 10);
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        return !scene.sceneBackground().isNull() &&
               pip->pictureItem()->pixmap().toImage().pixelColor(10, 10) != placeholder;
    })) << "the frame behind and the clip's own frame are taken from the composition";
    EXPECT_EQ(pip->pictureItem()->pixmap().size(), scene.scene()->sceneRect().size().toSize())
        << "the picture spans the frame that the placement is relative to";
}

TEST_F(CanvasEditTest, TypingThenMovingAnotherLineIsTwoEditsAndTwoUndoSteps) {
    widget->edit(titleClip);
    auto* editor = static_cast<OverlayPresetEditor*>(widget->overlayEditor());
    ASSERT_NE(editor->itemOf(1), nullptr);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    projects.commitScheduledCommands();
    const int steps = projects.undoStack(timeline)->count();
    const std::string firstText = titleClip->overlay->items[0].text;
    const Types::Transform second = titleClip->overlay->items[1].transform;
    log.entries.clear();

    const QPoint line = viewPointOf(editor->itemOf(0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, line);
    // QTest's double click ends on the press; the hand lets go.
    QMouseEvent release(QEvent::MouseButtonRelease, line, view->viewport()->mapToGlobal(line), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    QTest::keyClicks(view.get(), QStringLiteral("Typed"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return log.entries.size() == 2; }));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"started", "changed title"}))
        << "typing reaches the clip while the line is still edited";
    EXPECT_NE(titleClip->overlay->items[0].text, firstText);

    QSignalSpy finished(widget.get(), &PlayerEditWidget::editFinished);
    drag(viewPointOf(editor->itemOf(1)), QPoint(-40, -20));
    ASSERT_TRUE(finished.count() == 1 || finished.wait(3000));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"started", "changed title", "restarted", "changed title",
                                                     "finished"}));
    EXPECT_NE(titleClip->overlay->items[1].transform.m31, second.m31);
    projects.commitScheduledCommands();
    EXPECT_EQ(projects.undoStack(timeline)->count(), steps + 2) << "one undo step per edit";

    states.undo(timeline);
    EXPECT_EQ(titleClip->overlay->items[1].transform.m31, second.m31) << "the first undo takes the move back";
    EXPECT_NE(titleClip->overlay->items[0].text, firstText);
    states.undo(timeline);
    EXPECT_EQ(titleClip->overlay->items[0].text, firstText) << "the second the typing";
}

// A sticker clip: a red shape and a video sticker, each a quarter of the
// 1280 by 720 reference frame, side by side.
Overlay::Preset* stickerPreset(const Types::String& video) {
    auto* preset = new Overlay::Preset;
    preset->type = 1;
    preset->scriptId = "Empty";
    Overlay::Item shape;
    shape.type = Overlay::Item::Svg;
    shape.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"180\">"
                 "<rect x=\"0\" y=\"0\" width=\"320\" height=\"180\" fill=\"#e02020\"/></svg>";
    shape.transform.m31 = 100;
    shape.transform.m32 = 100;
    preset->items.push_back(shape);
    Overlay::Item sticker;
    sticker.type = Overlay::Item::Video;
    sticker.text = "resource=" + video.toStdString() + ";loop=1";
    sticker.transform.m11 = 0.25;
    sticker.transform.m22 = 0.25;
    sticker.transform.m31 = 700;
    sticker.transform.m32 = 400;
    preset->items.push_back(sticker);
    return preset;
}

TEST_F(CanvasEditTest, ShapesAndVideoStickersMoveAsOneChangeEachAndUndo) {
    Timeline::OverlayAddRequest add(timeline);
    add.preset = stickerPreset(pipPath);
    add.position = 0;
    add.track = TrackTypes::Titles;
    PubSub::publish(add);
    const Timeline::Clip* stickers = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        for (const auto& entry : timeline->clips)
            if (entry.first->overlay && entry.first != titleClip)
                stickers = entry.first;
        return stickers != nullptr;
    }));
    widget->edit(stickers);
    auto* editor = static_cast<OverlayPresetEditor*>(widget->overlayEditor());
    ASSERT_EQ(editor->clip(), stickers);
    TestSupport::settle();
    projects.commitScheduledCommands();
    const QSizeF sceneSize = scene.scene()->sceneRect().size();
    const QTransform shown = view->transform();

    struct Row {
        const char* name;
        int index;
        QPoint by;
    };
    const Row rows[] = {{"the shape", 0, QPoint(40, 24)}, {"the video sticker", 1, QPoint(-32, -20)}};
    for (const Row& row : rows) {
        QGraphicsObject* item = editor->itemOf(row.index);
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_TRUE(item->flags() & QGraphicsItem::ItemIsMovable) << row.name;
        const int steps = projects.undoStack(timeline)->count();
        const auto before = stickers->overlay->items;
        log.entries.clear();

        const QPoint from = viewPointOf(item);
        // The editor loads the clip again after each change: wait until it
        // shows the item at `at`.
        const auto shownAt = [&](QPoint at) {
            return TestSupport::pumpUntil([&] {
                QGraphicsObject* shown = editor->itemOf(row.index);
                return shown && (viewPointOf(shown) - at).manhattanLength() <= 2;
            });
        };
        QSignalSpy finished(widget.get(), &PlayerEditWidget::editFinished);
        drag(from, row.by);
        ASSERT_TRUE(finished.count() == 1 || finished.wait(3000)) << row.name;
        EXPECT_EQ(log.entries, (std::vector<std::string>{"started", "changed title", "finished"})) << row.name;
        // The drag in the 1280 by 720 frame the placement is given in.
        const QPointF moved(row.by.x() / shown.m11() * 1280 / sceneSize.width(),
                            row.by.y() / shown.m22() * 720 / sceneSize.height());
        const Types::Transform& after = stickers->overlay->items[std::size_t(row.index)].transform;
        const Types::Transform& was = before[std::size_t(row.index)].transform;
        EXPECT_TRUE(near(QPointF(after.m31 - was.m31, after.m32 - was.m32), moved, std::abs(moved.x()) * 0.03))
            << row.name << ": moved by (" << after.m31 - was.m31 << ", " << after.m32 - was.m32 << ")";
        EXPECT_DOUBLE_EQ(after.m11, was.m11) << row.name << ": a move keeps the size";
        const std::size_t other = std::size_t(1 - row.index);
        EXPECT_EQ(stickers->overlay->items[other], before[other]) << row.name << ": the other item stays";
        EXPECT_EQ(stickers->overlay->items[std::size_t(row.index)].text, before[std::size_t(row.index)].text)
            << row.name << ": the content stays";
        projects.commitScheduledCommands();
        EXPECT_EQ(projects.undoStack(timeline)->count(), steps + 1) << row.name;

        states.undo(timeline);
        EXPECT_EQ(stickers->overlay->items, before) << row.name << ": undo restores the placement";
        EXPECT_TRUE(shownAt(from)) << row.name << ": the editor shows the undone placement";
        states.redo(timeline);
        EXPECT_TRUE(near(QPointF(stickers->overlay->items[std::size_t(row.index)].transform.m31 - was.m31,
                                 stickers->overlay->items[std::size_t(row.index)].transform.m32 - was.m32),
                         moved, std::abs(moved.x()) * 0.03))
            << row.name << ": redo moves it again";
        EXPECT_TRUE(shownAt(from + row.by)) << row.name << ": and the redone one";
    }
}

TEST_F(CanvasEditTest, TheEditorClosesWhenAnotherTakesTheSceneAndAsksForUndoByKey) {
    widget->edit(titleClip);
    CanvasEditor* editor = widget->overlayEditor();
    ASSERT_EQ(editor->clip(), titleClip);

    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"undo"})) << "the undo key asks the main window";

    ExclusiveClient tool(&scene);
    tool.use();
    EXPECT_EQ(editor->clip(), nullptr);
    EXPECT_EQ(static_cast<OverlayPresetEditor*>(editor)->itemOf(0), nullptr) << "the items leave the scene";
    EXPECT_EQ(widget->editArea()->holder(), nullptr) << "the edit area is given back";
    log.entries.clear();
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(log.entries.empty()) << "a closed editor leaves the keys alone";

    // The closed editor stays closed through changes of the clip.
    requester.changeClip(titleClip, [](Timeline::Clip& wanted) { wanted.volume = 50; });
    TestSupport::settle();
    EXPECT_EQ(editor->clip(), nullptr);
    EXPECT_TRUE(tool.isInUse());
}

}  // namespace
}  // namespace CanvasTest
