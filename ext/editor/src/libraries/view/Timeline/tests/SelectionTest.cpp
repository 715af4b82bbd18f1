// The clip selection in step with the model's selection set, both ways,
// and what follows from it: the edited item and the stacking.
#include "TimelineViewFixture.h"

#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/Items/VideoClipItem.h"

#include <widgets/Sticky/StickyMoveController.h>

#include <interface/Selection/View.h>
#include <interface/Transition/Object.h>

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

// The video carries a transition into the next clip, N (4000 to 8000).
class TransitionSelectionTest : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        changeClip(video, [](Timeline::Clip& c) { c.transition = new Transition::Object; });
        edit([&](Timeline::Object& w) {
            w.clips.at(video).transitionHalf = 1000;
            next = newClip(w, TrackTypes::MainVideo, 4000, 4000);
        });
        QCoreApplication::processEvents();
        QObject::connect(&scene(), &TimelineScene::transitionSelected, &scene(),
                         [this](const Timeline::Clip* clip) { emitted.push_back(clip); });
    }

    TimelineScene::TransitionItem* box() {
        return static_cast<TimelineScene::VideoClipItem*>(item(video))->transitionItem();
    }
    // On the box's left half: the trim handles of a chosen next clip stand
    // on its middle.
    void clickBox(Qt::KeyboardModifiers modifiers) {
        view().ensureVisible(box(), 0, 0);
        const QRectF bounds = box()->sceneBoundingRect();
        const QPoint at = view().mapFromScene(bounds.center() - QPointF(bounds.width() / 4, 0));
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, at);
    }

    const Timeline::Clip* next = nullptr;
    std::vector<const Timeline::Clip*> emitted;
};

TEST_F(TransitionSelectionTest, ABoxChosenAloneSelectsNoClipWithOthersItGivesWayToItsClip) {
    ASSERT_NE(box(), nullptr);
    ASSERT_TRUE(box()->isVisible());
    enum Target { Box, Video, Next, Music };
    const struct {
        const char* name;
        std::vector<std::pair<Target, Qt::KeyboardModifiers>> clicks;
        Clips model;
        bool boxSelected;
        std::vector<const Timeline::Clip*> emitted;
    } rows[] = {
        {"the box alone", {{Box, Qt::NoModifier}}, {}, true, {video}},
        {"the box, then its clip added", {{Box, Qt::NoModifier}, {Video, Qt::ControlModifier}},
         {video, sound}, false, {video, nullptr}},
        {"a clip, then the box added", {{Next, Qt::NoModifier}, {Box, Qt::ControlModifier}},
         {next, video, sound}, false, {}},
        {"the box, then another clip alone", {{Box, Qt::NoModifier}, {Music, Qt::NoModifier}},
         {music}, false, {video, nullptr}},
        {"the box chosen twice", {{Box, Qt::NoModifier}, {Box, Qt::NoModifier}}, {}, true, {video}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the music alone.
        click(music);
        QCoreApplication::processEvents();
        emitted.clear();
        for (const auto& [target, modifiers] : row.clicks) {
            if (target == Box)
                clickBox(modifiers);
            else
                click(target == Video ? video : target == Next ? next : music, modifiers);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(modelSelection(), row.model);
        EXPECT_EQ(box()->isSelected(), row.boxSelected);
        EXPECT_EQ(emitted, row.emitted);
        if (row.boxSelected) {
            EXPECT_TRUE(scene().selectedClips().isEmpty()) << "the box holds no clip of its own";
        }
    }
}

}  // namespace
}  // namespace TimelineViewTests
