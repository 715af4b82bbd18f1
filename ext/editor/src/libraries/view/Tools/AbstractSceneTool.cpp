#include "AbstractSceneTool.h"

#include "NativeAudioFiltrator.h"
#include "SessionWriter.h"

#include <widgets/EditSession/EditPlaybackTracker.h>
#include <widgets/EditSession/ModelEditor.h>
#include <widgets/EditSession/SceneEditor.h>

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Timeline/Object.h>
#include <qtaids/ExclusiveClient.h>

#include <QtWidgets/QAction>

namespace {

bool isLive(const Editor::Object* session) { return session->enabled && !session->clips.empty(); }

}  // namespace

struct AbstractSceneTool::Impl {
    explicit Impl(AbstractSceneTool* tool)
        : model([tool](const ModelEditor::Clips& clips, const Timeline::Object*) { return tool->canAccept(clips); },
                // Selecting a video clip selects its linked sound too; the
                // scene tools edit the picture.
                NativeAudioFiltrator()),
          scene(model, model.session()),
          tracker(scene.sceneClient(), &scene, model.session()) {}

    SessionWriter writer{"AbstractSceneTool"};
    ModelEditor model;
    SceneEditor scene;
    EditPlaybackTracker tracker;
    bool persistentScene = true;
};

AbstractSceneTool::AbstractSceneTool(QWidget* parent)
    : PubSub::Agent("AbstractSceneTool"), ToolPanel(parent), impl_(std::make_unique<Impl>(this)) {
    commitEnabled(false);
    SceneEditor& scene = impl_->scene;
    auto background = [this] {
        if (impl_->scene.backgroundPreviewEnabled())
            impl_->scene.scheduleBackground();
    };
    connect(&impl_->tracker, &EditPlaybackTracker::editPositionChanged, this, background);
    connect(&impl_->tracker, &EditPlaybackTracker::playbackAvailable, this, background);
    connect(&scene, &AbstractEditor::load, this, [this] {
        if (impl_->persistentScene)
            impl_->scene.sceneClient()->use();
        load();
    });
    connect(&scene, &AbstractEditor::apply, this, &AbstractSceneTool::apply);
    connect(&scene, &AbstractEditor::reset, this, &AbstractSceneTool::reset);
    connect(&impl_->model, &ModelEditor::editorChanged, this,
            [this](const Editor::Object* to, const Editor::Object* from) {
                emit stateChanged();
                watchSession(to, from);
                emit editorChanged(to, from);
            });
    connect(scene.sceneClient(), &ExclusiveClient::intercepted, this, [this] { onSceneLost(true); });
    connect(&scene, &SceneEditor::sceneBecomeUnavailable, this,
            [this] { onSceneLost(impl_->scene.sceneClient()->isInUse()); });
    connect(activityAction(), &QAction::toggled, this, &AbstractSceneTool::commitEnabled);
}

AbstractSceneTool::~AbstractSceneTool() = default;

void AbstractSceneTool::enablePersistentScene(bool enabled) { impl_->persistentScene = enabled; }
bool AbstractSceneTool::persistentSceneEnabled() const { return impl_->persistentScene; }

const Editor::Object* AbstractSceneTool::editor() const { return impl_->model.session(); }

const Timeline::Clip* AbstractSceneTool::currentClip() const {
    const Editor::Object* session = editor();
    if (!session || session->clips.empty() || !session->timeline)
        return nullptr;
    const Timeline::Clip* first = *session->clips.begin();
    return std::as_const(session->timeline->clips).count(first) != 0 ? first : nullptr;
}

void AbstractSceneTool::editClip(const Timeline::Clip* clip) {
    impl_->writer.commit(editor(), [clip](Editor::Object& session) { session.clips = {clip}; });
}

SceneEditor& AbstractSceneTool::sceneEditor() const { return impl_->scene; }
EditPlaybackTracker& AbstractSceneTool::playbackTracker() const { return impl_->tracker; }

void AbstractSceneTool::done() { commitEnabled(false); }

void AbstractSceneTool::doneApply() {
    scheduleApply();
    done();
}

void AbstractSceneTool::scheduleApply() {
    const Editor::Object* session = editor();
    if (isLocked() || !session || !session->engine)
        return;
    session->engine->scheduleApply(session);
}

void AbstractSceneTool::commitEnabled(bool enabled) {
    impl_->writer.commit(editor(), [enabled](Editor::Object& session) { session.enabled = enabled; });
}

void AbstractSceneTool::watchSession(const Editor::Object* to, const Editor::Object* from) {
    setEnabled(!to->clips.empty());
    if (isLive(to))
        return;
    if (isLive(from))
        impl_->scene.sceneClient()->finalize();
    if (!to->enabled && from->enabled)
        emit completed();
}

void AbstractSceneTool::onSceneLost(bool inUse) {
    if (inUse && impl_->persistentScene)
        done();
    emit sceneReleased();
}
