// The clip selection in step with the model's selection set, both ways,
// and what follows from it: the edited item and the stacking.
#include "TimelineViewFixture.h"

#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Selection/View.h>

#include <QtTest/QTest>

namespace TimelineViewTests {
namespace {

using Clips = std::set<const Timeline::Clip*>;

// Selects clips in the model as another view (the clip list, the player) does.
class SelectionHolder : public Selection::View<Timeline::Clip> {
public:
    SelectionHolder() : PubSub::Agent("TimelineViewTests::SelectionHolder") {}
    void follow(const Selection::Set<Timeline::Clip>* set) { selectionObserve(set); }
    void select(const Selection::Set<Timeline::Clip>* set, Clips clips) { change(set)->items = std::move(clips); }
    // Changes of the followed sets heard so far.
    int changes = 0;

protected:
    void selectionChanged(const Selection::Set<Timeline::Clip>*) override { ++changes; }
};

class SelectionTest : public TimelineViewTest {
protected:
    // A video with its sound, a title linked to it and music: every kind of
    // item on its own track.
    void SetUp() override {
        follow();
        edit([&](Timeline::Object& w) {
            video = newVideoWithAudio(w, 0, 4000);
            title = newClip(w, TrackTypes::Titles, 500, 2000, video, 500);
            music = newClip(w, TrackTypes::MainAudio, 0, 6000);
        });
        sound = timeline->trackTiming(TrackTypes::LinkedAudio).begin()->second;
        holder.follow(timeline->selection);
        QCoreApplication::processEvents();
        holder.changes = 0;
    }

    // A click in the middle of the clip's item, as the user clicks.
    void click(const Timeline::Clip* clip, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        TimelineScene::ClipItem* clicked = item(clip);
        view().ensureVisible(clicked, 0, 0);
        const QPoint at = view().mapFromScene(clicked->mapToScene(clicked->boundingRect().center()));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, at);
    }
    void selectInModel(Clips clips) { holder.select(timeline->selection, std::move(clips)); }
    Clips modelSelection() const { return timeline->selection->items; }
    Clips sceneSelection() {
        Clips clips;
        for (TimelineScene::ClipItem* selected : scene().selectedClips())
            clips.insert(selected->clip());
        return clips;
    }
    // The clips whose items carry the edit highlight.
    Clips highlighted(int bit) {
        Clips clips;
        for (const Timeline::Clip* clip : {video, sound, title, music})
            if (item(clip)->highlight() & bit)
                clips.insert(clip);
        return clips;
    }
    const Timeline::Clip* edited() {
        TimelineScene::ClipItem* shown = scene().editedItem();
        return shown ? shown->clip() : nullptr;
    }

    SelectionHolder holder;
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* sound = nullptr;
    const Timeline::Clip* title = nullptr;
    const Timeline::Clip* music = nullptr;
};

TEST_F(SelectionTest, TheModelsSelectionSelectsStacksAndEditsTheItems) {
    selectInModel({music});
    EXPECT_EQ(sceneSelection(), Clips{music});
    EXPECT_EQ(item(music)->zValue(), 10.0);
    EXPECT_EQ(item(video)->zValue(), 0.0);
    EXPECT_EQ(item(title)->zValue(), 0.0);
    EXPECT_EQ(edited(), music);
    EXPECT_EQ(highlighted(TimelineScene::ClipItem::EditHighlight), Clips{music});

    // The scene's own rules run after the delivery and find nothing to ask.
    QCoreApplication::processEvents();
    EXPECT_EQ(holder.changes, 1);
    EXPECT_EQ(modelSelection(), Clips{music});

    selectInModel({title, music});
    EXPECT_EQ(sceneSelection(), (Clips{title, music}));
    EXPECT_EQ(item(title)->zValue(), 10.0);
    EXPECT_EQ(edited(), nullptr) << "two clips that are no video with its sound";
    EXPECT_TRUE(highlighted(TimelineScene::ClipItem::EditHighlight).empty());

    selectInModel({});
    EXPECT_TRUE(scene().selectedItems().isEmpty());
    EXPECT_EQ(item(music)->zValue(), 0.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(holder.changes, 3);
}

TEST_F(SelectionTest, ClicksOnItemsSelectInTheModel) {
    click(title);
    EXPECT_EQ(modelSelection(), Clips{title});
    EXPECT_EQ(sceneSelection(), Clips{title});
    EXPECT_EQ(edited(), title);
    EXPECT_EQ(item(title)->zValue(), 10.0);

    click(music, Qt::ControlModifier);
    EXPECT_EQ(modelSelection(), (Clips{title, music}));
    EXPECT_EQ(edited(), nullptr);

    click(music, Qt::ControlModifier);
    EXPECT_EQ(modelSelection(), Clips{title});
    EXPECT_EQ(edited(), title);

    click(music);
    EXPECT_EQ(modelSelection(), Clips{music});
    EXPECT_EQ(item(title)->zValue(), 0.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(modelSelection(), Clips{music}) << "the echo of the model asks for nothing more";
}

TEST_F(SelectionTest, AVideoWithItsOwnSoundIsEditedAsTheVideo) {
    const struct {
        const char* name;
        Clips selection;
        const Timeline::Clip* edited;
    } rows[] = {
        {"the video alone", {video}, video},
        {"its sound alone", {sound}, sound},
        {"the video with its sound", {video, sound}, video},
        {"the sound with the title", {sound, title}, nullptr},
        {"the video with music", {video, music}, nullptr},
        {"the pair and music", {video, sound, music}, nullptr},
        {"nothing", {}, nullptr},
    };
    for (const auto& row : rows) {
        selectInModel(row.selection);
        EXPECT_EQ(edited(), row.edited) << row.name;
        const Clips lit = highlighted(TimelineScene::ClipItem::EditHighlight);
        EXPECT_EQ(lit, row.edited ? Clips{row.edited} : Clips{}) << row.name;
    }

    // The same pair chosen by clicks.
    click(video);
    click(sound, Qt::ControlModifier);
    EXPECT_EQ(modelSelection(), (Clips{video, sound}));
    EXPECT_EQ(edited(), video);
}

TEST_F(SelectionTest, SelectAllAndSelectTrackAskTheModel) {
    selectInModel({title});
    widget.activateWindow();
    widget.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(modelSelection(), (Clips{video, sound, title, music}));
    EXPECT_EQ(sceneSelection(), (Clips{video, sound, title, music}));

    scene().selectTrack(TrackTypes::MainAudio);
    EXPECT_EQ(modelSelection(), Clips{music});
    scene().selectTrack(TrackTypes::OverlayVideo);
    EXPECT_TRUE(modelSelection().empty());

    // A drag in progress keeps the selection as it is.
    selectInModel({music});
    startDrag(music);
    ASSERT_TRUE(scene().editInProgress());
    const int changes = holder.changes;
    scene().selectAll();
    scene().selectTrack(TrackTypes::Titles);
    EXPECT_EQ(holder.changes, changes);
    EXPECT_EQ(modelSelection(), Clips{music});
    scene().moveController()->abortDrag();
}

TEST_F(SelectionTest, ARemovedEditedClipLeavesNoEditedItemAndAsksNothing) {
    selectInModel({music});
    ASSERT_EQ(edited(), music);
    TimelineScene::ClipItem* removed = item(music);
    edit([&](Timeline::Object& w) { w.clips.erase(music); });
    EXPECT_EQ(scene().editedItem(), nullptr);
    EXPECT_FALSE(removed->isSelected());
    const int changes = holder.changes;
    QCoreApplication::processEvents();
    EXPECT_EQ(holder.changes, changes) << "hiding the removed item is no choice of the user";
    EXPECT_EQ(item(music), nullptr);
}

}  // namespace
}  // namespace TimelineViewTests
