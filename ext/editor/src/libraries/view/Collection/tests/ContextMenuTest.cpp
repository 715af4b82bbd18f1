// The context menus of the collection items as the user meets them: each
// kind's actions with their enabled states read from a timeline of the
// real timeline controller, chosen with the mouse in the shown menu.
#include "view/Collection/ContextMenuController.h"

#include <EventLoop.h>

#include <logic/Composition/Controller.h>
#include <logic/Timeline/Controller.h>

#include <interface/Composition/MarkerView.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/EditorCollection/ContextMenuFetcher.h>
#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Selection/Set.h>
#include <interface/Selection/View.h>
#include <interface/Statistics/Messages.h>
#include <interface/Statistics/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <functional>
#include <memory>
#include <vector>

using EditorCollection::ContextMenuController;
using Clips = std::set<const Timeline::Clip*>;

namespace {

// Edits timelines through their controller, as any view does.
class Requester : public Timeline::View {
public:
    Requester() : PubSub::Agent("ContextMenuTest::Requester") {}
    void add(Timeline::Object* timeline) { ObjectViewBase::doAdd(timeline, false); }
    void edit(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
};

class SelectionHolder : public Selection::View<Timeline::Clip> {
public:
    SelectionHolder() : PubSub::Agent("ContextMenuTest::SelectionHolder") {}
    void select(const Selection::Set<Timeline::Clip>* set, Clips clips) {
        if (!selectionIsObserved(set))
            selectionObserve(set);
        change(set)->items = std::move(clips);
    }
};

class Player : public Composition::MarkerView {
public:
    Player() : PubSub::Agent("ContextMenuTest::Player") {}
    void seek(const Composition::Marker* marker, long long ms) {
        if (!markerIsObserved(marker))
            markerObserve(marker);
        auto chain = change(marker);
        chain->position = ms;
        chain->user = true;
    }
};

// The file and statistics requests that the menus send.
class Recorder : public PubSub::Subscriber<Timeline::FileAddRequest, Statistics::CollectionItemAddedNotification> {
public:
    struct File {
        QString path;
        long long position;
        TrackTypes::TrackType track;
    };
    struct Statistic {
        int type;
        std::string name;
        int method;
    };
    explicit Recorder(const Timeline::Object* timeline) : PubSub::Agent("ContextMenuTest::Recorder") {
        subscribe(timeline);
        subscribe(Statistics::globalObject());
    }
    void notify(const Timeline::FileAddRequest& request) override {
        files.push_back({*request.path, request.position, request.track});
    }
    void notify(const Statistics::CollectionItemAddedNotification& n) override {
        statistics.push_back({static_cast<int>(n.itemType), n.name, static_cast<int>(n.method)});
    }
    std::vector<File> files;
    std::vector<Statistic> statistics;
};

// An action as the menu shows it.
struct Shown {
    int id;
    bool enabled;
    bool operator==(const Shown& other) const { return id == other.id && enabled == other.enabled; }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << shown.id << (shown.enabled ? " on}" : " off}");
}

std::vector<Shown> shown(const QMenu& menu) {
    std::vector<Shown> result;
    for (const QAction* action : menu.actions())
        result.push_back({action->property("id").toInt(), action->isEnabled()});
    return result;
}

class ContextMenuTest : public testing::Test {
protected:
    void SetUp() override {
        qRegisterMetaType<const Timeline::Clip*>("const Timeline::Clip*");
        auto* added = new Timeline::Object;
        requester.add(added);
        timeline = added;
        ASSERT_TRUE(TestSupport::pumpUntil([this] { return timeline->selection != nullptr; }));
        menus.setTimeline(timeline);
    }

    const Timeline::Clip* addClip(TrackTypes::TrackType track, long long start, long long duration) {
        const Timeline::Clip* made = nullptr;
        requester.edit(timeline, [&](Timeline::Object& edited) {
            auto* clip = new Timeline::Clip;
            clip->type = track == TrackTypes::MainVideo || track == TrackTypes::OverlayVideo ? Timeline::Clip::Video
                                                                                             : Timeline::Clip::Audio;
            clip->sourceDuration = 60000;
            Timeline::ClipTiming& timing = edited.clips[clip];
            timing.track = track;
            timing.timestamp = start;
            timing.duration = duration;
            timing.sourceDuration = clip->sourceDuration;
            made = clip;
        });
        return made;
    }
    void select(Clips clips) { selection.select(timeline->selection, std::move(clips)); }
    // The timeline has its playhead once it holds clips.
    void seek(long long ms) {
        ASSERT_TRUE(TestSupport::pumpUntil([this] { return timeline->composition && timeline->composition->marker; }));
        player.seek(timeline->composition->marker, ms);
    }

    // The item's menu, filled as the scene fills it and shown.
    template <class T>
    std::unique_ptr<QMenu> open(const T* item) {
        auto menu = std::make_unique<QMenu>();
        EditorCollection::ContextMenuFetcher<T> fetcher(item, 0, menu.get());
        menu->popup(QPoint(20, 20));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        return menu;
    }
    // A click on the action of the id, as the user picks it.
    void choose(QMenu& menu, int id) {
        for (QAction* action : menu.actions())
            if (action->property("id").toInt() == id) {
                QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(action).center());
                return;
            }
        ADD_FAILURE() << "no action " << id;
    }
    std::vector<const Timeline::Clip*> clipsOfType(int type) const {
        std::vector<const Timeline::Clip*> found;
        for (const auto& [clip, timing] : timeline->clips)
            if (clip->type == type)
                found.push_back(clip);
        return found;
    }

    Composition::Controller compositions{Composition::Controller::Providers::None};
    Timeline::Controller timelines;
    Requester requester;
    SelectionHolder selection;
    Player player;
    ContextMenuController menus;
    const Timeline::Object* timeline = nullptr;
};

TEST_F(ContextMenuTest, EffectActionsFollowTheVideoClipsAndTheSelection) {
    Effect::Object effect("blur", "blur-1");
    effect.tag = "Blur";
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<Shown> expected;
    };
    const std::vector<Case> cases = {
        {"empty timeline", [] {}, {{0, false}, {1, false}}},
        {"audio only, selected",
         [this] { select({addClip(TrackTypes::MainAudio, 0, 3000)}); }, {{0, false}, {1, false}}},
        {"video, audio selected",
         [this] {
             addClip(TrackTypes::MainVideo, 0, 3000);
             select({addClip(TrackTypes::MainAudio, 0, 3000)});
         },
         {{0, false}, {1, true}}},
        {"video selected", [this] { select({addClip(TrackTypes::OverlayVideo, 0, 3000)}); }, {{0, true}, {1, true}}},
    };
    for (const Case& c : cases) {
        c.setUp();
        const auto menu = open(&effect);
        EXPECT_EQ(shown(*menu), c.expected) << c.name;
        EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Add to selected video clips"));
    }
}

TEST_F(ContextMenuTest, AddingAnEffectToAllVideoClipsGivesEachItsOwnCopy) {
    const Timeline::Clip* first = addClip(TrackTypes::MainVideo, 0, 3000);
    const Timeline::Clip* second = addClip(TrackTypes::MainVideo, 3000, 3000);
    const Timeline::Clip* overlay = addClip(TrackTypes::OverlayVideo, 0, 2000);
    const Timeline::Clip* music = addClip(TrackTypes::MainAudio, 0, 6000);
    Effect::Object effect("blur", "blur-1");
    effect.tag = "Blur";
    Recorder recorder(timeline);
    QSignalSpy added(&menus, &ContextMenuController::itemAdded);

    const auto menu = open(&effect);
    choose(*menu, 1);
    std::set<const Effect::Object*> copies;
    for (const Timeline::Clip* clip : {first, second, overlay}) {
        ASSERT_EQ(clip->effects.size(), 1u);
        EXPECT_EQ(clip->effects.back()->tag, "Blur");
        EXPECT_NE(clip->effects.back(), &effect);
        copies.insert(clip->effects.back());
    }
    EXPECT_EQ(copies.size(), 3u);
    EXPECT_TRUE(music->effects.empty());
    EXPECT_EQ(added.count(), 1);
    ASSERT_EQ(recorder.statistics.size(), 1u);
    EXPECT_EQ(recorder.statistics[0].type, 0);
    EXPECT_EQ(recorder.statistics[0].name, "Blur");
    EXPECT_EQ(recorder.statistics[0].method, 1);

    // The selected one only. (The controller keeps one of equal effects.)
    Effect::Object sharpen("sharpen", "sharpen-1");
    sharpen.tag = "Sharpen";
    select({second});
    const auto again = open(&sharpen);
    EXPECT_EQ(shown(*again), (std::vector<Shown>{{0, true}, {1, true}}));
    choose(*again, 0);
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(recorder.statistics.size(), 2u);
    ASSERT_EQ(second->effects.size(), 2u);
    EXPECT_TRUE(second->effects[0]->tag == "Sharpen" || second->effects[1]->tag == "Sharpen");
    EXPECT_EQ(first->effects.size(), 1u);
    EXPECT_EQ(overlay->effects.size(), 1u);
}

TEST_F(ContextMenuTest, TransitionActionsFollowTheMainTrack) {
    Transition::Object transition;
    transition.tag = "Dissolve";
    const auto empty = open(&transition);
    EXPECT_EQ(shown(*empty), (std::vector<Shown>{{2, false}, {3, false}, {4, false}}));

    // Clips elsewhere leave the main track empty.
    select({addClip(TrackTypes::OverlayVideo, 0, 3000)});
    EXPECT_EQ(shown(*open(&transition)), (std::vector<Shown>{{2, false}, {3, false}, {4, false}}));

    const Timeline::Clip* main = addClip(TrackTypes::MainVideo, 0, 3000);
    EXPECT_EQ(shown(*open(&transition)), (std::vector<Shown>{{2, true}, {3, true}, {4, false}}));
    select({main});
    EXPECT_EQ(shown(*open(&transition)), (std::vector<Shown>{{2, true}, {3, true}, {4, true}}));
}

TEST_F(ContextMenuTest, TransitionsGoAfterTheCurrentClipOrBetweenAllClips) {
    const Timeline::Clip* a = addClip(TrackTypes::MainVideo, 0, 4000);
    const Timeline::Clip* b = addClip(TrackTypes::MainVideo, 4000, 4000);
    const Timeline::Clip* c = addClip(TrackTypes::MainVideo, 8000, 4000);
    Transition::Object transition;
    transition.tag = "Dissolve";
    QSignalSpy added(&menus, &ContextMenuController::itemAdded);

    // Beyond the end of the track the current clip is the last one.
    seek(50000);
    choose(*open(&transition), 2);
    EXPECT_EQ(a->transition, nullptr);
    EXPECT_EQ(b->transition, nullptr);
    ASSERT_NE(c->transition, nullptr);
    EXPECT_EQ(c->transition->tag, "Dissolve");
    EXPECT_NE(c->transition, &transition);

    choose(*open(&transition), 3);
    EXPECT_NE(a->transition, nullptr);
    EXPECT_NE(b->transition, nullptr);
    EXPECT_NE(a->transition, b->transition);
    EXPECT_EQ(timeline->clips.at(a).transitionHalf, Timeline::Clip::DEFAULT_TRANSITION_HALF_DURATION);
    EXPECT_EQ(added.count(), 2);
}

TEST_F(ContextMenuTest, TitleActionsByPresetKind) {
    Overlay::Preset title;
    title.type = 1;
    title.tag = "Headline";
    Overlay::Preset callout;
    callout.type = 2;
    callout.tag = "Bubble";
    Overlay::Preset sticker;
    sticker.type = 3;
    sticker.tag = "Star";
    EXPECT_EQ(shown(*open(&title)), (std::vector<Shown>{{5, true}, {6, true}, {7, true}}));
    EXPECT_EQ(shown(*open(&callout)), (std::vector<Shown>{{5, true}}));
    EXPECT_EQ(shown(*open(&sticker)), (std::vector<Shown>{{5, true}}));
    EXPECT_EQ(open(&title)->actions()[1]->text(), QStringLiteral("Add as opening credits"));

    const Timeline::Clip* video = addClip(TrackTypes::MainVideo, 0, 4000);
    select({video});
    Recorder recorder(timeline);
    QSignalSpy added(&menus, &ContextMenuController::itemAdded);
    QSignalSpy edit(&menus, &ContextMenuController::editRequested);
    choose(*open(&title), 7);
    const std::vector<const Timeline::Clip*> overlays = clipsOfType(Timeline::Clip::Overlay);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]->overlay->tag, "Headline");
    EXPECT_NE(overlays[0]->overlay, &title);
    EXPECT_EQ(timeline->clips.at(overlays[0]).timestamp, 4000);
    EXPECT_EQ(added.count(), 1);
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(*static_cast<const Timeline::Clip* const*>(edit.front().front().constData()), video);
    ASSERT_EQ(recorder.statistics.size(), 1u);
    EXPECT_EQ(recorder.statistics[0].type, 1);
    EXPECT_EQ(recorder.statistics[0].name, "Headline");
}

TEST_F(ContextMenuTest, ImportActionsNeedTheFileAndPickTheTrack) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("clip.mp4"));
    QFile(present).open(QIODevice::WriteOnly);
    Import::Object music;
    music.kind = 1;
    music.tag = "Tune";
    music.location = dir.filePath(QStringLiteral("missing.mp3")).toStdString();
    Import::Object sound;
    sound.kind = 0;
    sound.location = present.toStdString();
    Import::Object video;
    video.kind = 2;
    video.tag = "Beach";
    video.location = present.toStdString();

    EXPECT_EQ(shown(*open(&music)), (std::vector<Shown>{{8, false}, {9, false}}));
    EXPECT_EQ(shown(*open(&sound)), (std::vector<Shown>{{8, true}}));
    EXPECT_EQ(shown(*open(&video)), (std::vector<Shown>{{8, true}, {9, true}, {10, true}, {11, true}}));
    EXPECT_EQ(open(&music)->actions()[1]->text(), QStringLiteral("Add to start of project"));

    Recorder recorder(timeline);
    choose(*open(&video), 8);
    addClip(TrackTypes::MainVideo, 0, 4000);
    seek(1500);
    choose(*open(&video), 8);
    choose(*open(&video), 10);
    choose(*open(&video), 11);
    ASSERT_EQ(recorder.files.size(), 4u);
    EXPECT_EQ(recorder.files[0].track, TrackTypes::MainVideo);
    EXPECT_EQ(recorder.files[0].position, 0);
    EXPECT_EQ(recorder.files[1].track, TrackTypes::OverlayVideo);
    EXPECT_EQ(recorder.files[1].position, 1500);
    EXPECT_EQ(recorder.files[2].position, -1);
    EXPECT_EQ(recorder.files[2].track, TrackTypes::None);
    EXPECT_EQ(recorder.files[3].position, 1500);
    EXPECT_EQ(recorder.files[3].path, present);
    ASSERT_EQ(recorder.statistics.size(), 4u);
    EXPECT_EQ(recorder.statistics[0].type, 7);
    EXPECT_EQ(recorder.statistics[0].name, "Beach");
}

TEST_F(ContextMenuTest, AnOpenMenuFollowsALanguageChange) {
    Effect::Object effect;
    const auto menu = open(&effect);
    QAction* plain = menu->addAction(QStringLiteral("Own action"));
    menu->actions()[1]->setText(QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(menu.get(), &change);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Add to all video clips"));
    EXPECT_EQ(plain->text(), QStringLiteral("Own action"));
}

}  // namespace
