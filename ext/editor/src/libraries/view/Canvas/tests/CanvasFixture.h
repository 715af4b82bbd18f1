#pragma once

// A project timeline built by the real controllers from generated media: a
// main video, a video on the overlay video track (a picture in picture) and
// a title, with the editing-session controller, the project state with its
// undo history, the editing scene shown in a view, and the player edit
// widget wired to the undo history as the main window wires it.

#include "../PlayerEditWidget.h"

#include "CompositionChainSupport.h"
#include "CompositionProviderSupport.h"
#include "TimelineTestSupport.h"

#include <logic/Editor/Controller.h>
#include <logic/State/Controller.h>
#include <stagetools/SceneHelper.h>

#include <interface/Effect/Messages.h>
#include <interface/Media/Video.h>

#include <engine/IStreamVideo.h>
#include <interface/State/Object.h>
#include <interface/State/View.h>

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QGraphicsView>

#include <memory>
#include <string>
#include <vector>

namespace CanvasTest {

// Appends the real picture-in-picture effects, as the effects catalogue does.
class PipEffects : public PubSub::Subscriber<Effect::Details::AddBlankPiPEffectRequest,
                                             Effect::Details::AddDefaultPiPEffectRequest> {
public:
    PipEffects();
    void notify(const Effect::Details::AddBlankPiPEffectRequest& request) override;
    void notify(const Effect::Details::AddDefaultPiPEffectRequest& request) override;
};

// Follows the project state of a timeline and sends its undo and
// transaction requests.
struct States : State::View<Timeline::Object> {
    States() : PubSub::Agent("States") {}
    void follow(State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doAdd(state, false);
    }
    void drop(const State::Object<Timeline::Object>* state) {
        Message::View<State::Object<Timeline::Object>>::doRemove(state);
    }
};

// What happened, in order: the edit widget's signals and the changes of
// clips ("changed <clip kind>"), a new preview being none.
class Log : public PubSub::Subscriber<Message::Types::Changed<Timeline::Clip>> {
public:
    Log();
    void notify(const Message::Types::Changed<Timeline::Clip>& message) override;
    std::vector<std::string> entries;
};

class CanvasFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presses the left button at `from` in the view, moves by `by` and
    // releases it there.
    void drag(QPoint from, QPoint by);
    QPoint viewPointOf(const QGraphicsItem* item) const;
    // Shows the editing scene in `shown` (given the scene helper when it is
    // the player's scene view) instead of the plain view.
    void showIn(std::unique_ptr<QGraphicsView> shown);

    QTemporaryDir dir;
    PipEffects pipEffects;
    CompositionTest::Chain chain{Composition::Controller::Providers::Own};
    Timeline::Controller timelines;
    State::Controller projects{false, QStringLiteral("rmpj"), dir.path()};
    Editor::Controller editors;
    // The player's use of the composition's picture, which makes the engine
    // that answers the snapshots.
    ProviderTests::Consumer<Media::Video, Korvel::Proc::IStreamVideo> player;
    TimelineTests::Requester requester;
    States states;
    State::Object<Timeline::Object> state;
    Types::String mainPath;
    Types::String pipPath;
    const Timeline::Object* timeline = nullptr;
    const Timeline::Clip* mainClip = nullptr;
    const Timeline::Clip* pipClip = nullptr;
    const Timeline::Clip* titleClip = nullptr;

    SceneHelper scene{new QGraphicsScene, nullptr};
    std::unique_ptr<QGraphicsView> view;
    std::unique_ptr<PlayerEditWidget> widget;
    Log log;
};

}  // namespace CanvasTest
