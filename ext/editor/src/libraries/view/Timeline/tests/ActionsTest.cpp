// The scene's menu actions and its right-click menu, over the timeline
// controller and the project state controller's clipboard: each action's
// request, change or signal, and the menu's entries for what lies under
// the pointer.
#include "ContextMenuReader.h"
#include "UserInput.h"

#include "view/Timeline/Items/ResizeDecoration.h"
#include "view/Timeline/Items/TransitionItem.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"
#include "view/Timeline/Items/VideoClipItem.h"

#include <logic/State/Controller.h>

#include <interface/BeatDetection/Object.h>
#include <interface/Media/File.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Selection/Set.h>
#include <interface/State/Object.h>
#include <interface/Transition/Object.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QMenu>
#include <QtWidgets/QShortcut>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace TimelineViewTests {
namespace {

using Scene = TimelineScene;
using Clips = std::set<const Timeline::Clip*>;

// Gives the project state controller the timeline, as the main window does.
class StateFollower : public State::View<Timeline::Object> {
public:
    StateFollower() : PubSub::Agent("ActionsTest::StateFollower") {}
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
};

// What a signal of the scene carried, in order.
template <class T>
class Heard {
public:
    Heard(TimelineScene* scene, void (TimelineScene::*signal)(T)) {
        QObject::connect(scene, signal, &context, [this](T value) { values.push_back(value); });
    }
    std::vector<T> values;

private:
    QObject context;
};

class FreezeRequests : public PubSub::Subscriber<Timeline::FreezeFrameRequest> {
public:
    explicit FreezeRequests(const Timeline::Object* timeline) : PubSub::Agent("ActionsTest::FreezeRequests") {
        subscribe(timeline);
    }
    void notify(const Timeline::FreezeFrameRequest& request) override { heard.emplace_back(request.clip, request.position); }
    std::vector<std::pair<const Timeline::Clip*, long long>> heard;
};

Media::File& sharedFile() {
    static Media::File file;
    return file;
}

// Main video: V1 (0 to 4000, with its sound S and a transition into V2),
// V2 (4000 to 8000); overlay: P (1000 to 3000); titles: T (5000 to 6000);
// main audio: A (0 to 3000, with beats) and the broken B (4000 to 6000).
// V1, V2 and P play media files; V2 is a still picture.
class ActionsTest : public UserInputTest {
protected:
    ActionsTest() {
        const auto set = [](const Timeline::Clip* clip) { return const_cast<Timeline::Clip*>(clip); };
        beats = new BeatDetection::Object;
        file.composition = nullptr;
        // The clips' owner takes over what they point to, but the file.
        edit([&](Timeline::Object& w) {
            v1 = newClip(w, TrackTypes::MainVideo, 0, 4000);
            w.clips.at(v1).transitionHalf = 1000;
            set(v1)->transition = new Transition::Object;
            set(v1)->file = &file;
            s = newClip(w, TrackTypes::LinkedAudio, 0, 4000, v1);
            v2 = newClip(w, TrackTypes::MainVideo, 4000, 4000);
            set(v2)->file = &file;
            set(v2)->unlimitedDuration = true;
            p = newClip(w, TrackTypes::OverlayVideo, 1000, 2000);
            set(p)->file = &file;
            t = newClip(w, TrackTypes::Titles, 5000, 1000);
            a = newClip(w, TrackTypes::MainAudio, 0, 3000);
            set(a)->rhythm = beats;
            b = newClip(w, TrackTypes::MainAudio, 4000, 2000);
            set(b)->broken = true;
        });
        EXPECT_TRUE(waitForPlayhead());
        file.composition = timeline->composition;
        scene().setScaleFactor(20);
        state.target = timeline;
        states.follow(&state);
    }
    ~ActionsTest() override {
        states.drop(&state);
        file.composition = nullptr;
    }

    QAction* action(Scene::MenuAction key) { return scene().menuActions().value(key); }

    Clips selection() { return timeline->selection->items; }
    void select(const Clips& clips) {
        scene().clearSelection();
        for (const Timeline::Clip* clip : clips)
            item(clip)->setSelected(true);
        // The model selects the sound of a selected video with it.
        ASSERT_TRUE(TestSupport::pumpUntil([&] {
            const Clips now = selection();
            return std::includes(now.begin(), now.end(), clips.begin(), clips.end());
        }));
    }
    qint64 playhead() { return timeline->composition->marker->position; }

    Scene::TransitionItem* transitionItem() {
        return static_cast<Scene::VideoClipItem*>(item(v1))->transitionItem();
    }

    // Starts a trim of the clip's right edge and leaves it running.
    void startTrim(const Timeline::Clip* clip) {
        select({clip});
        QGraphicsPixmapItem* handle = scene().resizeDecoration()->rightHandle();
        const QPoint device =
            view().mapFromScene(handle->scenePos()) + QPoint(handle->pixmap().width() / 2, handle->pixmap().height() / 2);
        pressAt(view().mapToScene(device));
        moveBy(QPointF(-500, 0));
        ASSERT_TRUE(scene().editInProgress());
    }

    QStringList openMenu(const QPointF& point, const QString& choose = QString()) {
        return openContextMenu(view(), point, choose);
    }

    // Files belong to the media controller: this one outlives the clips.
    Media::File& file = sharedFile();
    const BeatDetection::Object* beats = nullptr;
    QTemporaryDir folder;
    State::Controller states_{false, QStringLiteral("rmpj"), folder.path()};
    StateFollower states;
    State::Object<Timeline::Object> state;
    const Timeline::Clip* v1 = nullptr;
    const Timeline::Clip* s = nullptr;
    const Timeline::Clip* v2 = nullptr;
    const Timeline::Clip* p = nullptr;
    const Timeline::Clip* t = nullptr;
    const Timeline::Clip* a = nullptr;
    const Timeline::Clip* b = nullptr;
};

TEST_F(ActionsTest, TheTableOfActions) {
    ASSERT_EQ(scene().menuActions().size(), 42);
    const QList<QAction*> listed = widget.menuActions();
    ASSERT_EQ(listed.size(), 42);
    EXPECT_EQ(listed.at(Scene::Split)->text(), "Split");
    EXPECT_EQ(listed.at(Scene::Split)->property("hotkeyTag").toString(), "split");
    EXPECT_EQ(listed.at(Scene::Split)->property("condition").toString(), "split");
    EXPECT_EQ(listed.at(Scene::Remove)->text(), "Delete");
    EXPECT_EQ(listed.at(Scene::RemoveTransition)->property("hotkeyTag").toString(), "delete");
    EXPECT_FALSE(listed.at(Scene::RemoveTransition)->property("condition").isValid());
    EXPECT_EQ(listed.at(Scene::MovePointAdd)->property("hotkeyTag").toString(), "addKeyFrame");
    EXPECT_EQ(listed.at(Scene::FreezeFrame)->property("condition").toString(), "freeze");
    EXPECT_EQ(listed.at(Scene::RemoveBeats)->text(), "Remove Beats");
    EXPECT_EQ(widget.toolMenu()->title(), "Edit Item");
    EXPECT_TRUE(widget.toolMenu()->isEmpty()) << "the workspace fills it";
}

TEST_F(ActionsTest, EditingActionsBecomeRequests) {
    Heard<const Timeline::Clip*> inspector(&scene(), &TimelineScene::transitionInspectorRequested);
    // Properties and Delete with the transition selected alone.
    scene().clearSelection();
    transitionItem()->setSelected(true);
    action(Scene::Properties)->trigger();
    EXPECT_EQ(inspector.values, std::vector<const Timeline::Clip*>{v1});
    action(Scene::RemoveTransition)->trigger();
    EXPECT_EQ(v1->transition, nullptr);
    EXPECT_EQ(timeline->clips.at(v1).transitionHalf, 0);
    EXPECT_EQ(timeline->clips.count(v1), 1u) << "only the transition goes";

    // Mute and unmute every selected clip, whatever its kind.
    select({a, p});
    action(Scene::MuteClips)->trigger();
    EXPECT_FALSE(a->enabled);
    EXPECT_FALSE(p->enabled);
    action(Scene::ShowClips)->trigger();
    EXPECT_TRUE(a->enabled);
    EXPECT_TRUE(p->enabled);

    // Delete takes the selected clips away.
    select({t});
    action(Scene::Remove)->trigger();
    EXPECT_EQ(timeline->clips.count(t), 0u);
}

TEST_F(ActionsTest, RemovingAllTransitions) {
    changeClip(v2, [&](Timeline::Clip& c) { c.transition = new Transition::Object; });
    edit([&](Timeline::Object& w) { w.clips.at(v2).transitionHalf = 500; });
    ASSERT_NE(v2->transition, nullptr);
    action(Scene::RemoveAllTransitions)->trigger();
    EXPECT_EQ(v1->transition, nullptr);
    EXPECT_EQ(v2->transition, nullptr);
    EXPECT_EQ(timeline->clips.at(v1).transitionHalf, 0);
    EXPECT_EQ(timeline->clips.at(v2).transitionHalf, 0);
}

TEST_F(ActionsTest, FreezeFrameAsksForOneMovingVideoOnly) {
    FreezeRequests freezes(timeline);
    const struct {
        const char* what;
        Clips selected;
        bool asks;
    } cases[] = {
        {"one video with its media", {v1}, true},
        {"a still picture", {v2}, false},
        {"two videos", {v1, p}, false},
        {"a sound", {a}, false},
    };
    for (const auto& freeze : cases) {
        SCOPED_TRACE(freeze.what);
        freezes.heard.clear();
        select(freeze.selected);
        action(Scene::FreezeFrame)->trigger();
        ASSERT_EQ(freezes.heard.size(), freeze.asks ? 1u : 0u);
        if (freeze.asks) {
            EXPECT_EQ(freezes.heard[0].first, v1);
            EXPECT_EQ(freezes.heard[0].second, playhead());
        }
    }
}

TEST_F(ActionsTest, SignalsOfThePlayerCommands) {
    QSignalSpy toggle(&widget, &TimelineWidget::playbackToggleRequested);
    QSignalSpy playAll(&widget, &TimelineWidget::playbackPlayAllRequested);
    QSignalSpy split(&widget, &TimelineWidget::splitRequested);
    select({v1});
    action(Scene::TogglePlaying)->trigger();
    action(Scene::Split)->trigger();
    EXPECT_EQ(toggle.count(), 1);
    EXPECT_EQ(split.count(), 1);
    action(Scene::PlayAll)->trigger();
    ASSERT_EQ(playAll.count(), 1);
    EXPECT_TRUE(playAll.at(0).at(0).toBool());
    EXPECT_TRUE(scene().selectedItems().isEmpty());
}

TEST_F(ActionsTest, CopyCutAndPasteGoThroughTheClipboard) {
    select({p});
    action(Scene::Copy)->trigger();
    EXPECT_TRUE(state.canPaste);
    const size_t before = timeline->clips.size();
    action(Scene::Paste)->trigger();
    states_.commitScheduledCommands();
    EXPECT_EQ(timeline->clips.size(), before + 1) << "pasted at the playhead";
    select({t});
    action(Scene::Cut)->trigger();
    EXPECT_EQ(timeline->clips.count(t), 0u);
}

// An empty timeline has no composition and so no playhead: what is
// pasted then goes to the start, not where the playhead last stood.
TEST_F(ActionsTest, WithoutAPlayheadPasteGoesToTheStart) {
    scene().markerUserChange(2500);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return playhead() == 2500; }));
    select({t});
    action(Scene::Copy)->trigger();
    edit([](Timeline::Object& w) {
        w.clips.clear();
        w.links.clear();
    });
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline->composition == nullptr; }));
    action(Scene::Paste)->trigger();
    states_.commitScheduledCommands();
    ASSERT_EQ(timeline->clips.size(), 1u);
    EXPECT_EQ(timeline->clips.begin()->second.timestamp, 0);
}

TEST_F(ActionsTest, DuringATrimCutPasteAndDeleteWaitWhileCopyCopies) {
    startTrim(v2);
    const size_t before = timeline->clips.size();
    // The selection of the trimmed clip, as the model has it.
    action(Scene::Cut)->trigger();
    action(Scene::Remove)->trigger();
    widget.freeze();
    EXPECT_EQ(timeline->clips.size(), before);
    EXPECT_FALSE(state.canPaste);
    action(Scene::Copy)->trigger();
    EXPECT_TRUE(state.canPaste);
    action(Scene::Paste)->trigger();
    EXPECT_EQ(timeline->clips.size(), before);
    EXPECT_TRUE(scene().editInProgress());
    release(QPointF(-500, 0));
}

TEST_F(ActionsTest, ContextActionsOutsideAMenuSeeNoClipAndNoTrack) {
    QSignalSpy detections(&scene(), &TimelineScene::beatDetectionRequested);
    Heard<const Timeline::Clip*> edits(&scene(), &TimelineScene::clipEditRequested);
    select({a});
    for (Scene::MenuAction key : {Scene::RemoveBeats, Scene::DetectBeats, Scene::EditClip, Scene::HideTrack,
                                  Scene::RemoveTrack})
        action(key)->trigger();
    EXPECT_EQ(a->rhythm, beats);
    EXPECT_EQ(detections.count(), 0);
    EXPECT_TRUE(edits.values.empty());
    EXPECT_TRUE(timeline->hiddenTracks.empty());
    EXPECT_EQ(timeline->clips.size(), 7u);
}

// The widget's own keys stay its own: a menu action given one of them by
// the application's key binding loses it, so the key is not ambiguous and
// fires once.
TEST_F(ActionsTest, AKeyHasOneOwnerInTheWindow) {
    QAction* remove = action(Scene::Remove);
    remove->setShortcut(QKeySequence::Delete);
    widget.addAction(remove);
    EXPECT_FALSE(remove->shortcuts().contains(QKeySequence(QKeySequence::Delete)));
    QAction* split = action(Scene::Split);
    split->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_K));
    EXPECT_EQ(split->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_K)) << "other keys stay";

    select({t});
    widget.activateWindow();
    widget.setFocus();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::focusWidget() == &widget; }));
    QSignalSpy ambiguous(remove, &QAction::triggered);
    QTest::keyClick(&widget, Qt::Key_Delete);
    EXPECT_EQ(timeline->clips.count(t), 0u) << "the widget's Delete removed the clip";
    EXPECT_EQ(ambiguous.count(), 0);
}

// The application binds the keys of the tags, the widget's own among them:
// the menus show every bound key, the widget's too, and the widget's key
// still fires once, through the widget.
TEST_F(ActionsTest, TheMenusShowTheBoundKeysAndTheWidgetsKeyFiresOnce) {
    const struct {
        Scene::MenuAction key;
        const char* entry;
        QKeySequence bound;
    } bindings[] = {
        {Scene::Copy, "Copy", QKeySequence::Copy},
        {Scene::Cut, "Cut", QKeySequence::Cut},
        {Scene::Paste, "Paste", QKeySequence::Paste},
        {Scene::Split, "Split", QKeySequence(Qt::CTRL + Qt::Key_K)},
        {Scene::Remove, "Delete", QKeySequence::Delete},
        {Scene::RemoveTransition, "Delete transition", QKeySequence::Delete},
    };
    for (const auto& binding : bindings)
        action(binding.key)->setShortcut(binding.bound);
    const auto keysOf = [this](const QPointF& point) {
        QMap<QString, QKeySequence> keys;
        EXPECT_TRUE(withContextMenu(view(), point, [&keys](QMenu& menu) { keys = shownKeys(menu); }));
        return keys;
    };
    const QMap<QString, QKeySequence> menus[] = {keysOf(QPointF(2000, center(v1).y())), keysOf(center(a)),
                                                 keysOf(transitionItem()->sceneBoundingRect().center())};
    for (const auto& binding : bindings) {
        const QMap<QString, QKeySequence>& menu = binding.key == Scene::RemoveTransition ? menus[2] : menus[0];
        EXPECT_EQ(menu.value(binding.entry), binding.bound) << binding.entry;
        if (binding.key != Scene::RemoveTransition) {
            EXPECT_EQ(menus[1].value(binding.entry), binding.bound) << binding.entry << " of a sound";
        }
    }

    select({t});
    widget.activateWindow();
    widget.setFocus();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::focusWidget() == &widget; }));
    QSignalSpy byAction(action(Scene::Remove), &QAction::triggered);
    QTest::keyClick(&widget, Qt::Key_Delete);
    EXPECT_EQ(timeline->clips.count(t), 0u) << "the widget's Delete removed the clip";
    EXPECT_EQ(byAction.count(), 0);
}

TEST_F(ActionsTest, TheContextMenuOffersWhatLiesUnderThePointer) {
    ASSERT_NE(transitionItem(), nullptr);
    const QStringList clipTail = {"-", "Copy", "Cut", "Paste", "Delete"};
    const QStringList fileTail = {"-", "Show file", "File information"};
    const struct {
        const char* what;
        std::function<QPointF()> point;
        QStringList entries;
    } cases[] = {
        {"a transition", [this] { return transitionItem()->sceneBoundingRect().center(); },
         {"Transition properties", "-", "Play / Pause", "-", "Delete transition", "Delete all transitions"}},
        {"a video with its media", [this] { return QPointF(2000, center(v1).y()); },
         QStringList{"Play / Pause", "Hide", "[Edit Item]", "-", "Split", "Freeze Frame"} + clipTail + fileTail},
        {"a sound with beats", [this] { return center(a); },
         QStringList{"Play / Pause", "Mute", "[Edit Item]", "-", "Split", "Remove Beats", "Add audio point"} +
             clipTail},
        {"a broken sound", [this] { return center(b); },
         QStringList{"Play / Pause", "Mute", "-", "Split"} + clipTail},
        {"an overlay video", [this] { return center(p); },
         QStringList{"Play / Pause", "Hide", "Edit", "[Edit Item]", "-", "Split", "Freeze Frame"} + clipTail +
             fileTail},
        {"a title", [this] { return center(t); },
         QStringList{"Play / Pause", "Hide", "Edit", "[Edit Item]", "-", "Split"} + clipTail},
        {"the header of a track with clips",
         [this] { return scene().trackInfo(TrackTypes::MainAudio).header->sceneBoundingRect().center(); },
         {"Select all clips on this track", "Remove all clips from this track", "-", "Mute track"}},
        {"empty space", [this] { return QPointF(7000, center(a).y()); },
         {"Play / Pause", "Play All", "-", "Paste"}},
        {"an empty row outside the clips' area", [this] { return QPointF(2000, center(a).y() + 5000); },
         {"(closed)"}},
    };
    for (const auto& menu : cases) {
        SCOPED_TRACE(menu.what);
        // From no selection: the clicked clip alone is edited.
        scene().clearSelection();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !scene().volumeEnvelopeDecoration()->target(); }));
        EXPECT_EQ(openMenu(menu.point()), menu.entries);
        EXPECT_EQ(scene().contextMenuContext().item, nullptr) << "the context lives only while the menu runs";
    }
}

TEST_F(ActionsTest, AClickedClipBecomesTheSelectionUnlessItIsSelectedAlready) {
    select({v2, p});
    openMenu(center(t));
    EXPECT_EQ(selection(), Clips{t});
    select({v2, p});
    openMenu(center(p));
    EXPECT_EQ(selection(), (Clips{v2, p}));
}

TEST_F(ActionsTest, EditIsOnForOneClipOrAVideoWithItsSound) {
    select({p, t});
    EXPECT_TRUE(openMenu(center(p)).contains("Edit (off)"));
    select({p});
    EXPECT_TRUE(openMenu(center(p)).contains("Edit"));
}

TEST_F(ActionsTest, MenuEntriesActOnTheClickedClipAndTrack) {
    Heard<const Media::File*> files(&scene(), &TimelineScene::showFileRequested);
    Heard<const Timeline::Clip*> edits(&scene(), &TimelineScene::clipEditRequested);
    QSignalSpy detections(&scene(), &TimelineScene::beatDetectionRequested);

    openMenu(QPointF(2000, center(v1).y()), "Show file");
    EXPECT_EQ(files.values, std::vector<const Media::File*>{&file});
    openMenu(center(t), "Edit");
    EXPECT_EQ(edits.values, std::vector<const Timeline::Clip*>{t});
    openMenu(center(a), "Remove Beats");
    EXPECT_EQ(a->rhythm, nullptr);
    openMenu(center(a), "Detect Audio Beats");
    EXPECT_EQ(detections.count(), 1);

    // Mute from a sound's menu: every selected clip goes off, the video too.
    select({a, p});
    openMenu(center(a), "Mute");
    EXPECT_FALSE(a->enabled);
    EXPECT_FALSE(p->enabled);

    const QPointF header = scene().trackInfo(TrackTypes::MainAudio).header->sceneBoundingRect().center();
    openMenu(header, "Select all clips on this track");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return selection() == Clips{a, b}; }));
    openMenu(header, "Mute track");
    EXPECT_EQ(timeline->mutedTracks.count(TrackTypes::MainAudio), 1u);
    openMenu(header, "Remove all clips from this track");
    EXPECT_EQ(timeline->clips.count(a), 0u);
    EXPECT_EQ(timeline->clips.count(b), 0u);
}

TEST_F(ActionsTest, NoMenuOpensDuringATrim) {
    startTrim(v2);
    EXPECT_EQ(openMenu(center(t)), QStringList{"(closed)"});
    release(QPointF(-500, 0));
}

}  // namespace
}  // namespace TimelineViewTests
