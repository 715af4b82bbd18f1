// A scene tool of the editing sessions against the real controllers: the
// rotation tool loads the selected clip, its apply is one undo step of the
// project state, and the undo brings the clip and the tool back.
#include "TimelineTestSupport.h"
#include "RotateTool.h"

#include <logic/Editor/Controller.h>
#include <logic/State/Controller.h>

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>
#include <util/KUndoStack.h>

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace {

using namespace TimelineTests;

void spin(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QTest::qWait(5);
}

// Follows the project state of a timeline and sends the undo requests.
struct States : State::View<Timeline::Object> {
    States() : PubSub::Agent("States") {}
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
};

// Points a tool's session at a timeline, as the tool's panel does.
struct SessionPointer : Message::View<Editor::Object> {
    SessionPointer() : PubSub::Agent("SessionPointer") {}
    void point(const Editor::Object* session, const Timeline::Object* timeline) {
        observe(session);
        change(session)->timeline = timeline;
        forget(session);
    }
};

TEST(EditorToolSessionTest, TheToolsApplyIsOneUndoStepThatRestoresTheClip) {
    QTemporaryDir dir;
    Timeline::Controller timelines;
    State::Controller projects{false, QStringLiteral("rmpj"), dir.path()};
    Editor::Controller editors;
    Requester requester;
    States states;

    // A clip of a 320x240 video turned by 90 degrees.
    Media::File::Track::Video track;
    track.width = 320;
    track.height = 240;
    Media::File file;
    file.videoTracks.push_back(&track);
    auto* timeline = new Timeline::Object;
    const ClipShape shape = mainClip('A', 0, 4000);
    Timeline::Clip* made = makeClip(shape);
    made->file = &file;
    auto* turned = new Effect::Transpose;
    turned->angle = 90;
    made->effects.push_back(turned);
    timeline->clips[made] = timingOf(shape);
    requester.add(timeline);
    const Timeline::Clip* clip = made;
    State::Object<Timeline::Object> state;
    state.target = timeline;
    states.follow(&state);

    RotateTool tool(true);
    int loads = 0;
    QObject::connect(&tool.model, &AbstractEditor::load, [&] { ++loads; });
    SessionPointer().point(tool.model.session(), timeline);
    requester.select(timeline->selection, {clip});
    ASSERT_EQ(loads, 1) << "a selection loads at once";
    EXPECT_EQ(tool.angle, 90);
    EXPECT_EQ(tool.helper.scene()->sceneRect(), QRectF(0, 0, 600, 800));
    projects.commitScheduledCommands();
    const int steps = projects.undoStack(timeline)->count();

    tool.angle = 180;
    editors.scheduleApply(tool.model.session());
    spin(200);
    ASSERT_NE(transposeOf(clip), nullptr);
    EXPECT_EQ(static_cast<int>(transposeOf(clip)->angle), 180);
    EXPECT_EQ(clip->effects.size(), 1u) << "the old rotation is replaced";
    EXPECT_EQ(loads, 1) << "the tool's own change does not reload it";
    projects.commitScheduledCommands();
    EXPECT_EQ(projects.undoStack(timeline)->count(), steps + 1);

    states.undo(timeline);
    ASSERT_NE(transposeOf(clip), nullptr);
    EXPECT_EQ(static_cast<int>(transposeOf(clip)->angle), 90);
    spin(50);
    EXPECT_EQ(loads, 2) << "the undo reloads the tool on the next turn";
    EXPECT_EQ(tool.angle, 90);
    EXPECT_EQ(tool.helper.scene()->sceneRect(), QRectF(0, 0, 600, 800));

    states.drop(&state);
}

}  // namespace
