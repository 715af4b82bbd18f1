// Which controls a user can use: the window's menus follow the project, the
// selection and the playhead; and the availability controller's own rules
// for marks, disabled names, the voice-over lock and the player's placement.
#include "MainWindowFixture.h"

#include <MainWindow/ControlAvailabilityController.h>

#include <view/Player/PlayerControlPanel.h>
#include <view/Player/PlayerView.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/Capture/Controller.h>
#include <logic/Capture/CountDownController.h>
#include <settings/Settings.h>
#include <sounddevices/AudioDeviceManager.h>

#include <interface/Capture/Audio.h>
#include <interface/Capture/AudioView.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Device/EmbeddedPlayerHelper.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <EventLoop.h>
#include <FakeInputBackend.h>
#include <MediaFixtures.h>

#include <QtWidgets/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace MainWindowTests {
namespace {

using Korvel::AudIO::AudioDeviceManager;
using Korvel::AudIO::Test::FakeInputBackend;

// Edits clips as the media controller does when a file goes missing.
class ClipEditor : public Timeline::View {
public:
    ClipEditor() : PubSub::Agent("ClipEditor") {}
    void breakClip(const Timeline::Clip* clip) {
        clipObserve(clip);
        clipChange(clip)->broken = true;
        clipForget(clip);
    }
};

// What a user does in the cases of the table.
class AvailabilityTest : public MainWindowFixture {
public:
    bool enabled(const char* action) const { return child<QAction>(action)->isEnabled(); }
    using MainWindowFixture::seek;
    using MainWindowFixture::select;

    // Adds a standard fixture file through the window.
    void add(const std::string& name) { addClip(QString::fromStdString(Korvel::Test::Fixture(name))); }

    const Timeline::Clip* clipOn(TrackTypes::TrackType track) const {
        for (const auto& [clip, timing] : timeline()->clips)
            if (timing.track == track)
                return clip;
        return nullptr;
    }

    // The composition's length, once the composition holds the clips.
    long long length() const {
        const auto range = [this] {
            const Composition::Object* composition = timeline()->composition;
            return composition ? composition->range : nullptr;
        };
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return range() && range()->to > range()->from; }));
        return range() ? range()->to - range()->from : 0;
    }

    // The player's detach button, as a user clicks it.
    void detachPlayer() {
        auto* panel = child<PlayerControlPanel>("playerControlPanel");
        QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("freestandingButton")), Qt::LeftButton);
        TestSupport::settle();
    }
    // A dialog borrows the player until the test ends.
    void lendPlayer() {
        borrower = std::make_unique<Device::EmbeddedPlayerHelper>(child<PlayerView>("playerView")->videoDevice());
        ASSERT_NE(borrower->request(Device::EmbeddedPlayerRequest::WholePlayer), nullptr);
        TestSupport::settle();
    }

protected:
    void TearDown() override {
        borrower.reset();
        MainWindowFixture::TearDown();
    }

    std::unique_ptr<Device::EmbeddedPlayerHelper> borrower;
};

// The project a case starts from, as a user makes it.
struct Case {
    const char* name;
    std::function<void(AvailabilityTest&)> make;
    std::map<std::string, bool> expected;
};
void PrintTo(const Case& value, std::ostream* out) { *out << value.name; }


const std::string movie = "h264_aac.mp4";

class AvailabilityTable : public AvailabilityTest, public testing::WithParamInterface<Case> {};

TEST_P(AvailabilityTable, TheMenusFollowTheProject) {
    GetParam().make(*this);
    if (HasFatalFailure())
        return;
    for (const auto& [action, expected] : GetParam().expected)
        EXPECT_EQ(enabled(action.c_str()), expected) << action;
}

void addMovie(AvailabilityTest& test) { test.add(movie); }

INSTANTIATE_TEST_SUITE_P(
    States, AvailabilityTable,
    testing::Values(
        Case{"empty",
             [](AvailabilityTest&) { TestSupport::settle(); },
             {{"actionUndo", false}, {"actionDelete", false}, {"actionCopy", false}, {"actionSplit", false},
              {"actionGoForward", false}, {"actionGoBackward", false}, {"actionSaveProject", true}}},
        // An added file's clips come selected.
        Case{"aClipJustAdded",
             [](AvailabilityTest& test) {
                 addMovie(test);
                 test.length();
                 TestSupport::settle();
             },
             {{"actionUndo", true}, {"actionRedo", false}, {"actionDelete", true}, {"actionCopy", true},
              {"actionGoForward", true}, {"actionGoBackward", false}, {"actionSaveMovieToMediaFile", true}}},
        Case{"theVideoSelectedMidway",
             [](AvailabilityTest& test) {
                 addMovie(test);
                 test.seek(test.length() / 2);
                 test.select(test.clipOn(TrackTypes::MainVideo));
             },
             {{"actionDelete", true}, {"actionCopy", true}, {"actionCut", true}, {"actionSplit", true},
              {"actionFreeze_frame", true}, {"actionGoForward", true}, {"actionGoBackward", true}}},
        Case{"theLinkedSoundAlone",
             [](AvailabilityTest& test) {
                 addMovie(test);
                 test.select(test.clipOn(TrackTypes::LinkedAudio));
             },
             {{"actionDelete", true}, {"actionCopy", false}, {"actionFreeze_frame", false}}},
        Case{"aBrokenClipSelected",
             [](AvailabilityTest& test) {
                 addMovie(test);
                 test.seek(test.length() / 2);
                 test.select(test.clipOn(TrackTypes::MainVideo));
                 ClipEditor().breakClip(test.clipOn(TrackTypes::MainVideo));
                 TestSupport::settle();
             },
             {{"actionDelete", true}, {"actionCopy", false}, {"actionSplit", false}, {"actionFreeze_frame", false}}},
        Case{"aStillSelectedMidway",
             [](AvailabilityTest& test) {
                 test.add("still.png");
                 test.seek(test.length() / 2);
                 test.select(test.clipOn(TrackTypes::MainVideo));
             },
             {{"actionSplit", true}, {"actionFreeze_frame", false}, {"actionCopy", true}}},
        Case{"thePlayheadAtTheEnd",
             [](AvailabilityTest& test) {
                 addMovie(test);
                 test.seek(test.length());
             },
             {{"actionGoForward", false}, {"actionNextFrame", false}, {"actionGoBackward", true},
              {"actionPrevFrame", true}}},
        Case{"thePlayerDetached",
             [](AvailabilityTest& test) {
                 addMovie(test);
                 test.length();
                 test.detachPlayer();
             },
             {{"actionToggleFullScreen", false}, {"actionUndo", true}, {"actionDelete", true},
              {"actionPlayPause", true}}},
        Case{"thePlayerLent",
             [](AvailabilityTest& test) {
                 addMovie(test);
                 test.length();
                 test.lendPlayer();
             },
             {{"actionToggleFullScreen", false}, {"actionUndo", true}, {"actionDelete", true}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The state of the recordings the capture controller announces.
class Recordings : public Capture::AudioView {
public:
    Recordings() : PubSub::Agent("Recordings") { observeAll(); }
    bool recording() const {
        for (const auto& entry : objects)
            if (entry.first->state == Capture::Audio::Recording)
                return true;
        return false;
    }
};

// A voice-over recorded from the workspace's page, with a microphone of
// the fake sound system.
class VoiceOverLockTest : public AvailabilityTest {
protected:
    void SetUp() override {
        backend->AddDevice({"mic", "Microphone"});
        AudioDeviceManager::Instance().SetBackend(backend);
        // The page's recording goes to the capture controller when the window is made.
        Settings::setAudioRecordPath(sandbox.makeFolder(QStringLiteral("Recorded Audio")));
        captures = std::make_unique<Capture::Controller>();
        countDowns = std::make_unique<Capture::CountDownController>();
        AvailabilityTest::SetUp();
    }
    void TearDown() override {
        AvailabilityTest::TearDown();
        countDowns.reset();
        captures.reset();
        AudioDeviceManager::Instance().Uninitialize();
    }
    QToolButton* button(const char* name) const {
        return child<WorkspaceWidget>("workspaceWidget")->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // The controls a voice-over locks, and one it leaves alone.
    bool locked() const {
        return !enabled("actionUndo") && !enabled("actionNewProject") && !enabled("actionDelete") &&
               !enabled("actionToggleFullScreen") && !child<QWidget>("timelineHolder")->isEnabled() &&
               child<QWidget>("workspace")->isEnabled();
    }
    bool released() const {
        return enabled("actionUndo") && enabled("actionNewProject") && enabled("actionDelete") &&
               child<QWidget>("timelineHolder")->isEnabled();
    }

    std::shared_ptr<FakeInputBackend> backend = std::make_shared<FakeInputBackend>();
    std::unique_ptr<Capture::Controller> captures;
    std::unique_ptr<Capture::CountDownController> countDowns;
    Recordings recordings;
};

TEST_F(VoiceOverLockTest, TheCountDownAndTheRecordingLockEditingUntilTheStop) {
    // Long enough that the playback, and with it the recording, goes on
    // until the stop however slowly the test runs.
    addClip(clip(60));
    length();
    TestSupport::settle();
    ASSERT_TRUE(released());
    child<WorkspaceWidget>("workspaceWidget")->gotoVoiceOverPage();
    TestSupport::settle();
    QToolButton* start = button("startButton");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, 10000)) << "the page can record here";

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return locked(); }, 10000)) << "the count-down locks editing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordings.recording(); }, 30000));
    TestSupport::settle();
    EXPECT_TRUE(locked()) << "the recording keeps editing locked";

    QTest::mouseClick(button("stopButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recordings.recording(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return released(); }, 10000)) << "the stop releases editing";
}

// A control carrying `condition`; its changes of state are counted.
struct Control {
    explicit Control(const QString& condition, const char* action = nullptr) {
        object->setProperty("condition", condition);
        if (action)
            object->setProperty("conditionAction", QString::fromLatin1(action));
        QObject::connect(object.get(), &QAction::changed, [this] { ++changes; });
    }
    bool value(const char* property = "enabled") const { return object->property(property).toBool(); }
    std::unique_ptr<QAction> object = std::make_unique<QAction>();
    int changes = 0;
};

class ControllerTest : public AvailabilityTest {
protected:
    void SetUp() override {
        AvailabilityTest::SetUp();
        if (IsSkipped())
            return;
        controller = std::make_unique<Action::ControlAvailabilityController>();
        controller->setTimeline(timeline());
    }
    // A clip on the timeline, and its composition in the player.
    void addMovie() {
        add(movie);
        length();
        controller->setComposition(timeline()->composition);
    }
    void TearDown() override {
        controller.reset();
        AvailabilityTest::TearDown();
    }
    void parse(Control& control) { controller->parse(control.object.get()); }

    std::unique_ptr<Action::ControlAvailabilityController> controller;
};

TEST_F(ControllerTest, ABurstOfChangesIsWrittenOnceInTheNextTurn) {
    const QStringList names = {QStringLiteral("noSuchRule")};
    Control control(names.first());
    Control plain{QString()};
    plain.object->setEnabled(false);
    parse(control);
    parse(control);  // twice: still one entry
    parse(plain);
    TestSupport::settle();
    ASSERT_TRUE(control.value()) << "a name no rule knows is true";
    control.changes = 0;

    controller->disableConditions(names);
    controller->enableConditions(names);
    controller->disableConditions(names);
    EXPECT_EQ(control.changes, 0) << "nothing is written before the event loop turns";
    TestSupport::settle();
    EXPECT_EQ(control.changes, 1) << "one pass with the last state";
    EXPECT_FALSE(control.value());
    EXPECT_FALSE(plain.value()) << "a control without a condition is never touched";
}

TEST_F(ControllerTest, AControlDestroyedBeforeThePassIsNeverTouched) {
    auto doomed = std::make_unique<Control>(QStringLiteral("selection"));
    Control kept(QStringLiteral("selection"));
    parse(*doomed);
    parse(*doomed);
    parse(kept);
    controller->setEditingEnabled(true);
    doomed.reset();
    TestSupport::settle();
    EXPECT_FALSE(kept.value()) << "nothing is selected";
}

TEST_F(ControllerTest, ADisabledNameStaysFalseUntilEnabledAgain) {
    Control editable(QStringLiteral("editable"));
    Control unknown(QStringLiteral("noSuchRule"));
    parse(editable);
    parse(unknown);
    TestSupport::settle();
    EXPECT_TRUE(editable.value()) << "always true by its rule";
    EXPECT_TRUE(unknown.value()) << "a name no rule knows is true";

    controller->disableConditions({QStringLiteral("editable"), QStringLiteral("noSuchRule")});
    TestSupport::settle();
    EXPECT_FALSE(editable.value());
    EXPECT_FALSE(unknown.value());
    EXPECT_FALSE(controller->conditionEnabled(QStringLiteral("editable")));

    controller->enableConditions({QStringLiteral("editable")});
    TestSupport::settle();
    EXPECT_TRUE(editable.value());
    EXPECT_FALSE(unknown.value());
}

TEST_F(ControllerTest, AVoiceOverLocksEditingTheProjectAndThePlayerUntilItEnds) {
    addMovie();
    const QStringList locked = {"editable", "projectActions", "fullscreen", "projectSettings", "timeline",
                                "positioning", "slideshow", "canForward"};
    std::vector<std::unique_ptr<Control>> controls;
    for (const QString& name : locked) {
        controls.push_back(std::make_unique<Control>(name));
        parse(*controls.back());
    }
    Control workspace(QStringLiteral("workspace"));
    parse(workspace);
    TestSupport::settle();
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(controls[i]->value()) << locked[int(i)].toStdString() << " before";

    controller->setVoiceOverInProgress(true);
    TestSupport::settle();
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_FALSE(controls[i]->value()) << locked[int(i)].toStdString() << " while recording";
    EXPECT_TRUE(workspace.value());

    controller->setVoiceOverInProgress(false);
    TestSupport::settle();
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(controls[i]->value()) << locked[int(i)].toStdString() << " after";
}

TEST_F(ControllerTest, EmbeddingThePlayerHidesItsPlacementControlsAtOnce) {
    addMovie();
    Control fullScreen(QStringLiteral("fullscreen"));
    Control detach(QStringLiteral("freestandingPlayer"));
    Control hidden(QStringLiteral("fullscreen"), "hide");
    for (Control* control : {&fullScreen, &detach, &hidden})
        parse(*control);
    TestSupport::settle();
    EXPECT_TRUE(fullScreen.value());
    EXPECT_TRUE(hidden.value("visible")) << "a hiding control drives its visibility";

    controller->setPlayerEmbedded(true);
    EXPECT_FALSE(fullScreen.value("visible")) << "hidden before the event loop turns";
    EXPECT_FALSE(detach.value("visible"));
    TestSupport::settle();
    EXPECT_FALSE(fullScreen.value());
    EXPECT_FALSE(detach.value());

    controller->setPlayerEmbedded(false);
    controller->setPlayerFreestanding(true);
    TestSupport::settle();
    EXPECT_TRUE(fullScreen.value("visible"));
    EXPECT_FALSE(fullScreen.value()) << "no full screen while the player stands free";
    EXPECT_TRUE(detach.value());
}

}  // namespace
}  // namespace MainWindowTests
