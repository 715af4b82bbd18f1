// Edit requests from the timeline, the collections' context menu, drops and
// double clicks on the player open the right tool and the right clip in the
// player's editor; an edit on the player's canvas is one undo step per
// segment; a timeline gesture rests editing until it ends.
#include "MainWindowFixture.h"
#include "TitlePresetSupport.h"

#include <util/KUndoStack.h>
#include <view/Canvas/CanvasEditor.h>
#include <view/Canvas/PlayerEditWidget.h>
#include <view/Collection/ContextMenuController.h>
#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/WorkspaceWidget.h>
#include <dialogs/TransitionSettingsDialog.h>

#include <interface/Playback/Object.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Transition/Id.h>
#include <interface/Transition/Object.h>
#include <interface/Types/String.h>

#include <EventLoop.h>
#include <MediaFixtures.h>
#include <ModalAnswer.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace MainWindowTests {
namespace {

// Adds titles as the collections do, and changes clips as an editor on the
// player's canvas does.
class TitleMaker : public Timeline::View, public PubSub::Publisher<Timeline::OverlayAddRequest> {
public:
    TitleMaker() : PubSub::Agent("TitleMaker") {}
    void addTitle(const Timeline::Object* timeline, long long position) {
        TitleTest::requestTextTitle(timeline, {{"<p>Title</p>"}}, position);
    }
    void setVolume(const Timeline::Clip* clip, int volume) {
        clipObserve(clip);
        clipChange(clip)->volume = volume;
        clipForget(clip);
    }
};

class TimelineEditHelperTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        timelineWidget = child<TimelineWidget>("timeline");
        editWidget = child<PlayerEditWidget>("playerEditWidget");
        panel = child<PlayerControlPanel>("playerControlPanel");
        const QMap<Tool, QAction*> tools = child<WorkspaceWidget>("workspaceWidget")->toolActions();
        for (Tool tool : {Tool::GeneralVideo, Tool::GeneralAudio})
            QObject::connect(tools.value(tool), &QAction::triggered, [this, tool] { opened.push_back(tool); });
    }

    // A movie with its sound, and `titles` titles from the start.
    void makeProject(int titles) {
        addClip(QString::fromStdString(Korvel::Test::Fixture("h264_aac.mp4")));
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->composition != nullptr; }));
        for (int made = 0; made < titles; ++made) {
            const size_t before = timeline()->clips.size();
            maker.addTitle(timeline(), 0);
            ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.size() > before; }));
        }
        TestSupport::settle();
        opened.clear();
    }
    std::vector<const Timeline::Clip*> on(TrackTypes::TrackType track) const {
        std::vector<const Timeline::Clip*> found;
        for (const auto& [clip, timing] : timeline()->clips)
            if (timing.track == track)
                found.push_back(clip);
        return found;
    }
    int level(const Timeline::Clip* clip) const { return timeline()->clips.at(clip).trackLevel; }
    // The clip open in the player's editor; null when none is.
    const Timeline::Clip* edited() const {
        CanvasEditor* editor = editWidget->currentEditor();
        return editor ? editor->clip() : nullptr;
    }
    bool playing() const {
        const Playback::Object* playback = panel->playback();
        return playback && playback->state == Playback::Object::Playing;
    }
    bool enabled(const char* action) const { return child<QAction>(action)->isEnabled(); }

    TitleMaker maker;
    TimelineWidget* timelineWidget = nullptr;
    PlayerEditWidget* editWidget = nullptr;
    PlayerControlPanel* panel = nullptr;
    std::vector<Tool> opened;
};

TEST_F(TimelineEditHelperTest, ATimelineRequestOpensTheToolOfTheClipAndATitleInThePlayer) {
    makeProject(1);
    if (HasFatalFailure())
        return;
    const Timeline::Clip* video = on(TrackTypes::MainVideo).at(0);
    const Timeline::Clip* sound = on(TrackTypes::LinkedAudio).at(0);
    const Timeline::Clip* title = on(TrackTypes::Titles).at(0);
    const struct {
        const char* name;
        const Timeline::Clip* clip;
        std::vector<Tool> tools;
        const Timeline::Clip* edited;
    } cases[] = {
        {"a video", video, {Tool::GeneralVideo}, nullptr},
        {"its sound", sound, {Tool::GeneralAudio}, nullptr},
        {"a title", title, {}, title},
        {"nothing", nullptr, {}, nullptr},
    };
    for (const auto& row : cases) {
        clickClip(row.clip ? row.clip : video);
        opened.clear();
        emit timelineWidget->clipEditRequested(row.clip);
        TestSupport::settle();
        EXPECT_EQ(opened, row.tools) << row.name;
        EXPECT_EQ(edited(), row.edited) << row.name;
    }
}

// The edit strip's Edit and Audio properties buttons open the tools tab of
// the chosen clip's kind, its panel working on it; a clip of no kind of
// those panels leaves them greyed and blank.
TEST_F(TimelineEditHelperTest, TheEditButtonsOpenTheTabOfTheChosenClipWithItsValues) {
    makeProject(1);
    if (HasFatalFailure())
        return;
    const Timeline::Clip* video = on(TrackTypes::MainVideo).at(0);
    const Timeline::Clip* sound = on(TrackTypes::LinkedAudio).at(0);
    const Timeline::Clip* title = on(TrackTypes::Titles).at(0);
    auto* videoPanel = window->findChild<QWidget*>(QStringLiteral("GeneralVideoPanel"));
    auto* audioPanel = window->findChild<QWidget*>(QStringLiteral("GeneralAudioPanel"));
    ASSERT_TRUE(videoPanel && audioPanel);
    const auto duration = [](QWidget* panel) {
        return panel->findChild<QSpinBox*>(QStringLiteral("durationSpinBox"))->value();
    };
    const auto durationOf = [this](const Timeline::Clip* clip) {
        return static_cast<int>(timeline()->clips.at(clip).duration);
    };
    const struct {
        const char* name;
        const Timeline::Clip* chosen;
        const char* button;
        const char* tab;
        QWidget* panel;
    } rows[] = {
        {"a video, Edit", video, "editButton", "videoTab", videoPanel},
        {"its sound, Edit", sound, "editButton", "audioTab", audioPanel},
        {"a video, Audio properties", video, "audioEditButton", "audioTab", audioPanel},
        {"its sound, Audio properties", sound, "audioEditButton", "audioTab", audioPanel},
    };
    for (const auto& row : rows) {
        clickClip(row.chosen);
        QTest::mouseClick(child<QToolButton>(row.button), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::pumpUntil([&] {
            return child<QToolButton>(row.tab)->isChecked() && row.panel->isEnabled() &&
                   duration(row.panel) == durationOf(row.chosen);
        })) << row.name << ": " << duration(row.panel) << " ms shown";
    }
    // The video panel greyed for a title shows no other clip's values.
    clickClip(title);
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return !videoPanel->isEnabled() && !audioPanel->isEnabled(); }));
    EXPECT_NE(duration(videoPanel), durationOf(video));
    EXPECT_NE(duration(audioPanel), durationOf(sound));
    EXPECT_EQ(videoPanel->findChild<QDoubleSpinBox*>(QStringLiteral("speedSpinBox"))->value(), 1.0);
}

TEST_F(TimelineEditHelperTest, EditOpensTheLastSelectedTransitionOnlyWhileItLiesOnTheTimeline) {
    addClip(clip(2));
    addClip(clip(2));
    std::vector<const Timeline::Clip*> videos = on(TrackTypes::MainVideo);
    ASSERT_EQ(videos.size(), 2u);
    const Timeline::Clip* later =
        timeline()->clips.at(videos[0]).timestamp > timeline()->clips.at(videos[1]).timestamp ? videos[0] : videos[1];
    Timeline::TransitionAddRequest request(timeline());
    request.clip = later;
    request.transition = new Transition::Object(Transition::Id::Crossfade);
    request.halfDuration = 500;
    PubSub::publish(request);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return later->transition != nullptr; }));
    emit timelineWidget->transitionSelected(later);
    clickClip(later);

    // Asks the edit strip to edit; whether the transition's properties came.
    const auto inspects = [this] {
        bool inspected = false;
        QPointer<QTimer> answer = whenModal<TransitionSettingsDialog>([&](TransitionSettingsDialog& dialog) {
            inspected = true;
            dialog.reject();
        });
        opened.clear();
        emit child<EditPanel>("editPanel")->editRequested();
        TestSupport::settle();
        delete answer.data();
        return inspected;
    };
    EXPECT_TRUE(inspects()) << "the selected transition";
    EXPECT_TRUE(opened.empty());

    // The clip goes; its transition is not looked for at its old address.
    // Undone until the later clip has gone, with its transition.
    for (int step = 0; step < 3 && on(TrackTypes::MainVideo).size() > 1u; ++step) {
        window->executeUndo();
        TestSupport::settle();
    }
    ASSERT_EQ(on(TrackTypes::MainVideo).size(), 1u);
    clickClip(on(TrackTypes::MainVideo).at(0));
    EXPECT_FALSE(inspects());
    EXPECT_EQ(opened, std::vector<Tool>{Tool::GeneralVideo}) << "the selected clip's tools instead";
}

TEST_F(TimelineEditHelperTest, TheContextMenuAndDropsShowTheProjectFirstThenEditTheClip) {
    makeProject(1);
    if (HasFatalFailure())
        return;
    const Timeline::Clip* title = on(TrackTypes::Titles).at(0);
    auto* contextMenu = window->findChild<EditorCollection::ContextMenuController*>();
    ASSERT_NE(contextMenu, nullptr);
    window->showEmptyComposition();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return panel->composition() != timeline()->composition; }));

    emit contextMenu->editRequested(title);
    TestSupport::settle();
    EXPECT_EQ(panel->composition(), timeline()->composition) << "the player shows the project again";
    EXPECT_EQ(edited(), title);
    EXPECT_TRUE(opened.empty());
}

TEST_F(TimelineEditHelperTest, ADoubleClickOnThePlayerEditsTheUppermostTitleAtThePlayheadAndStopsPlayback) {
    makeProject(2);
    if (HasFatalFailure())
        return;
    const std::vector<const Timeline::Clip*> titles = on(TrackTypes::Titles);
    ASSERT_EQ(titles.size(), 2u);
    ASSERT_NE(level(titles[0]), level(titles[1])) << "overlapping titles stack";
    const Timeline::Clip* upper = level(titles[0]) > level(titles[1]) ? titles[0] : titles[1];
    panel->start();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return playing(); }));

    emit child<PlayerView>("playerView")->mouseDoubleClicked();
    TestSupport::settle();
    EXPECT_FALSE(playing());
    EXPECT_EQ(edited(), upper);
    EXPECT_EQ(provider().selectedItems(), std::set<const Timeline::Clip*>{upper});
}

TEST_F(TimelineEditHelperTest, ADoubleClickOnThePlayerWithoutATitleThereDoesNothing) {
    makeProject(0);
    if (HasFatalFailure())
        return;
    const auto selected = provider().selectedItems();
    emit child<PlayerView>("playerView")->mouseDoubleClicked();
    TestSupport::settle();
    EXPECT_EQ(edited(), nullptr);
    EXPECT_EQ(provider().selectedItems(), selected);
}

TEST_F(TimelineEditHelperTest, ARestartedEditOnTheCanvasIsOneUndoStepPerSegment) {
    makeProject(0);
    if (HasFatalFailure())
        return;
    const Timeline::Clip* video = on(TrackTypes::MainVideo).at(0);
    ASSERT_EQ(video->volume, 100);
    states->commitScheduledCommands();
    KUndoStack* undo = states->undoStack(timeline());
    const int steps = undo->count();

    // Two changes in each segment.
    emit editWidget->editStarted();
    maker.setVolume(video, 50);
    maker.setVolume(video, 40);
    emit editWidget->editRestarted();
    maker.setVolume(video, 30);
    maker.setVolume(video, 20);
    emit editWidget->editFinished();
    states->commitScheduledCommands();
    EXPECT_EQ(undo->count(), steps + 2);

    window->executeUndo();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return video->volume == 40; }))
        << "the first undo takes the second segment back";
    window->executeUndo();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return video->volume == 100; }));
}

TEST_F(TimelineEditHelperTest, DraggingAClipOnTheTimelineRestsEditingUntilItEnds) {
    makeProject(0);
    if (HasFatalFailure())
        return;
    const Timeline::Clip* video = on(TrackTypes::MainVideo).at(0);
    ASSERT_TRUE(enabled("actionUndo"));
    ASSERT_TRUE(enabled("actionNewProject"));

    TimelineScene* scene = timelineWidget->timelineScene();
    QGraphicsView* view = scene->views().front();
    TimelineScene::ClipItem* item = scene->clipItem(video);
    ASSERT_NE(item, nullptr);
    QWindow* handle = window->windowHandle();
    const auto at = [&](QPointF by) {
        const QPoint local = view->mapFromScene(item->sceneBoundingRect().center() + by);
        return view->viewport()->mapTo(window.get(), local);
    };
    const QPoint from = at({});
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(handle, from + QPoint(step * 10, 0));
    TestSupport::settle();
    EXPECT_FALSE(enabled("actionUndo")) << "editing rests during the gesture";
    EXPECT_FALSE(enabled("actionNewProject")) << "so does the project";

    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from + QPoint(80, 0));
    TestSupport::settle();
    EXPECT_TRUE(enabled("actionUndo"));
    EXPECT_TRUE(enabled("actionNewProject"));
}

}  // namespace
}  // namespace MainWindowTests
