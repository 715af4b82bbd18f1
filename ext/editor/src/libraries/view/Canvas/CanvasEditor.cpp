#include "CanvasEditor.h"

#include <widgets/EditSession/EditPlaybackTracker.h>
#include <widgets/EditSession/ModelEditor.h>
#include <widgets/EditSession/PlayerEditor.h>
#include <widgets/EditSession/SceneEditor.h>

#include <stagetools/SceneHelper.h>

#include <interface/Composition/Object.h>
#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Message/View.h>
#include <interface/Stream/View.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>
#include <interface/Types/Image.h>
#include <qtaids/ExclusiveClient.h>

#include <glog/logging.h>

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>

#include <exception>
#include <set>
#include <utility>

namespace {

// Points the editor's session at a timeline and at the clip it edits.
struct SessionWriter : Message::View<Editor::Object> {
    SessionWriter() : PubSub::Agent("CanvasEditor::SessionWriter") {}
};

// Sends the editor's changes of the clips to their owner.
struct ClipWriter : Message::View<Timeline::Clip> {
    ClipWriter() : PubSub::Agent("CanvasEditor::ClipWriter") {}
};

// Hears every change of the timeline the editor works on and of its clips
// other than the edited one: each changes the composition behind the scene.
class TimelineFollower : public Timeline::View {
public:
    explicit TimelineFollower(std::function<void()> changed)
        : PubSub::Agent("CanvasEditor::TimelineFollower"), changed_(std::move(changed)) {}
    void follow(const Timeline::Object* timeline, const Timeline::Clip* edited) {
        edited_ = edited;
        if (timeline != followed_) {
            stop();
            followed_ = timeline;
            if (timeline)
                timelineObserve(timeline);
        }
    }
    void stop() {
        if (followed_)
            timelineForget(std::exchange(followed_, nullptr));
        edited_ = nullptr;
    }

protected:
    void timelineChanged(const Timeline::Object*) override { changed_(); }
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip*) override {
        if (clip != edited_)
            changed_();
    }

private:
    std::function<void()> changed_;
    const Timeline::Object* followed_ = nullptr;
    const Timeline::Clip* edited_ = nullptr;
};

// Waits for the next rebuild of a film's stream: a change of another clip
// reaches the film's picture only once the stream is rebuilt with it.
class FilmFollower : public Stream::View<Media::Video, Korvel::Proc::IStreamVideo> {
public:
    explicit FilmFollower(std::function<void()> rebuilt)
        : PubSub::Agent("CanvasEditor::FilmFollower"), rebuilt_(std::move(rebuilt)) {}
    void await(const Media::Video* film) {
        awaited_ = film;
        if (film && !observing_)
            observeAll(observing_ = true);
    }
    void stop() {
        awaited_ = nullptr;
        if (observing_)
            observeAll(observing_ = false);
    }

protected:
    void versionChanged(const StreamObject* object) override {
        if (awaited_ && object->source == awaited_) {
            awaited_ = nullptr;
            rebuilt_();
        }
    }

private:
    std::function<void()> rebuilt_;
    const Media::Video* awaited_ = nullptr;
    bool observing_ = false;
};

// A text item the user is typing into takes its own keys.
bool typingIn(const QGraphicsScene* scene) {
    const auto* text = dynamic_cast<const QGraphicsTextItem*>(scene->focusItem());
    return text && (text->textInteractionFlags() & Qt::TextEditable);
}

}  // namespace

struct CanvasEditor::Impl {
    explicit Impl(CanvasEditor* owner)
        : model([owner](const ModelEditor::Clips& clips,
                        const Timeline::Object*) { return clips.size() == 1 && owner->accepts(*clips.begin()); },
                [owner](ModelEditor::Clips& clips, const Timeline::Object*) {
                    // The editor edits the clip it was asked to open, whatever
                    // else is selected.
                    const Timeline::Clip* target = owner->impl_->target;
                    ModelEditor::Clips kept;
                    if (target && clips.count(target) != 0)
                        kept.insert(target);
                    clips = std::move(kept);
                }),
          scene(model, model.session()),
          player(scene, model.session(), scene.sceneClient()),
          tracker(scene.sceneClient(), &player, model.session()),
          follower([this, owner] {
              if (!loaded)
                  return;
              retake(owner);
              const Timeline::Clip* clip = current();
              if (clip && clip->timeline && clip->timeline->composition)
                  film.await(clip->timeline->composition->video);
          }),
          film([this, owner] {
              if (loaded)
                  retake(owner);
          }) {}

    void retake(CanvasEditor* owner) {
        scene.scheduleBackground();
        owner->timelineEdited();
    }

    const Editor::Object* session() const { return model.session(); }
    Editor::Engine* engine() const {
        const Editor::Object* current = session();
        return current ? current->engine : nullptr;
    }
    const Timeline::Clip* current() const {
        const Editor::Object* edited = player.session();
        return edited && edited->enabled && !edited->clips.empty() ? *edited->clips.begin() : nullptr;
    }

    ModelEditor model;
    SceneEditor scene;
    PlayerEditor player;
    EditPlaybackTracker tracker;
    SessionWriter sessions;
    ClipWriter clips;
    TimelineFollower follower;
    FilmFollower film;
    const Timeline::Clip* target = nullptr;
    // The items of the current clip are on the scene.
    bool loaded = false;
    // An edit is open: started, not yet finished.
    bool open = false;
    // The open edit has written the clip.
    bool written = false;
    const void* element = nullptr;
    QPointer<QGraphicsScene> filtered;
};

CanvasEditor::CanvasEditor(QObject* parent) : QObject(parent), impl_(std::make_unique<Impl>(this)) {
    impl_->sessions.observe(impl_->session());
    connect(&impl_->player, &AbstractEditor::load, this, &CanvasEditor::onLoad);
    connect(&impl_->player, &AbstractEditor::apply, this, &CanvasEditor::onApply);
    connect(&impl_->player, &AbstractEditor::reset, this, &CanvasEditor::onReset);
    connect(&impl_->player, &AbstractEditor::ended, this, &CanvasEditor::onReset);
    for (ExclusiveClient* client : {impl_->scene.sceneClient(), impl_->player.playerClient()}) {
        connect(client, &ExclusiveClient::intercepted, this, &CanvasEditor::holdLost);
        connect(client, &ExclusiveClient::released, this, &CanvasEditor::holdLost);
    }
    connect(&impl_->scene, &SceneEditor::sceneBecomeUnavailable, this, &CanvasEditor::close);
    connect(&impl_->tracker, &EditPlaybackTracker::editPositionChanged, this, [this] {
        if (!impl_->loaded)
            return;
        // The frame behind the items is the one at the new playhead.
        impl_->scene.scheduleBackground();
        playheadMoved();
    });
}

CanvasEditor::~CanvasEditor() {
    if (impl_->filtered)
        impl_->filtered->removeEventFilter(this);
    disconnect(&impl_->player, nullptr, this, nullptr);
    disconnect(&impl_->scene, nullptr, this, nullptr);
    disconnect(&impl_->tracker, nullptr, this, nullptr);
    for (ExclusiveClient* client : {impl_->scene.sceneClient(), impl_->player.playerClient()})
        disconnect(client, nullptr, this, nullptr);
}

void CanvasEditor::setTimeline(const Timeline::Object* timeline) {
    const Editor::Object* session = impl_->session();
    if (!session || session->timeline == timeline)
        return;
    close();
    auto chain = impl_->sessions.change(session);
    chain->timeline = timeline;
    chain->clips.clear();
}

void CanvasEditor::setPlayback(const Playback::Object* playback) { impl_->tracker.setPlayback(playback); }

void CanvasEditor::setSceneHelper(SceneHelper* scene) {
    close();
    if (impl_->filtered)
        impl_->filtered->removeEventFilter(this);
    impl_->scene.setSceneHelper(scene);
    impl_->filtered = scene ? scene->scene() : nullptr;
    if (impl_->filtered)
        impl_->filtered->installEventFilter(this);
}

void CanvasEditor::setPlayerService(ExclusiveService* service) { impl_->player.setPlayerService(service); }

void CanvasEditor::edit(const Timeline::Clip* clip) {
    const Editor::Object* session = impl_->session();
    if (!session || !clip || !session->timeline || clip->timeline != session->timeline || !accepts(clip))
        return;
    if (impl_->target != clip)
        close();
    impl_->target = clip;
    auto chain = impl_->sessions.change(session);
    chain->enabled = true;
    chain->clips = {clip};
}

const Timeline::Clip* CanvasEditor::clip() const { return impl_->loaded ? impl_->current() : nullptr; }

void CanvasEditor::close() {
    if (!impl_->loaded)
        return;
    Editor::Engine* engine = impl_->engine();
    if (engine && engine->isApplyScheduled(impl_->session())) {
        engine->discardApply(impl_->session());
        write();
    }
    if (impl_->open)
        finishEdit();
    impl_->loaded = false;
    impl_->follower.stop();
    impl_->film.stop();
    unloadItems();
    impl_->scene.sceneClient()->finalize();
    impl_->player.playerClient()->finalize();
    impl_->target = nullptr;
    if (const Editor::Object* session = impl_->session())
        impl_->sessions.change(session)->clips.clear();
}

ExclusiveClient* CanvasEditor::sceneClient() const { return impl_->scene.sceneClient(); }
ExclusiveClient* CanvasEditor::playerClient() const { return impl_->player.playerClient(); }

SceneHelper* CanvasEditor::sceneHelper() const { return impl_->scene.sceneHelper(); }

long long CanvasEditor::editTime(const Timeline::Clip* clip) const { return SceneEditor::clipEditTime(clip); }

void CanvasEditor::useCompositionBackground(int level) {
    impl_->scene.setBackgroundDelegate([this, level](const Timeline::Clip* clip,
                                                     long long time) -> std::unique_ptr<Types::Image> {
        const Timeline::Object* timeline = clip->timeline;
        std::set<const Composition::Range*> ranges;
        if (clip->previewRange)
            ranges.insert(clip->previewRange);
        try {
            auto frame = requestSnapshot(timeline, time, Composition::CompositionSnapshotRequest::Level(level), ranges);
            return frame ? std::make_unique<Types::Image>(*frame) : nullptr;
        } catch (const std::exception& error) {
            LOG(WARNING) << "No picture behind the canvas editor: " << error.what();
            return nullptr;
        }
    });
}

bool CanvasEditor::gestureOngoing() const { return false; }

void CanvasEditor::playheadMoved() {}

void CanvasEditor::timelineEdited() {}

void CanvasEditor::userChanged(const void* element) {
    if (!impl_->loaded)
        return;
    if (!impl_->open) {
        impl_->open = true;
        impl_->written = false;
        impl_->element = element;
        emit editStarted();
    } else if (impl_->written && element != impl_->element) {
        impl_->written = false;
        impl_->element = element;
        emit editRestarted();
    }
    if (Editor::Engine* engine = impl_->engine())
        engine->scheduleApply(impl_->session());
}

void CanvasEditor::onLoad() {
    const Timeline::Clip* clip = impl_->current();
    if (!clip || !sceneHelper())
        return;
    impl_->scene.sceneClient()->use();
    impl_->player.playerClient()->use();
    impl_->clips.observe(clip);
    loadItems(clip);
    impl_->loaded = true;
    impl_->follower.follow(clip->timeline, clip);
}

void CanvasEditor::onApply() {
    if (!impl_->loaded || !impl_->current())
        return;
    write();
    if (impl_->open && !gestureOngoing())
        finishEdit();
}

void CanvasEditor::write() {
    const Timeline::Clip* clip = impl_->current();
    if (!clip)
        return;
    if (auto change = storedChange(clip)) {
        auto chain = impl_->clips.change(clip);
        change(*chain);
    }
    impl_->written = true;
}

void CanvasEditor::onReset() {
    if (impl_->open)
        finishEdit();
    if (!std::exchange(impl_->loaded, false))
        return;
    impl_->follower.stop();
    impl_->film.stop();
    unloadItems();
}

void CanvasEditor::holdLost() {
    // Our own reset gives the scene back after unloading: nothing is left.
    if (impl_->loaded)
        close();
}

void CanvasEditor::finishEdit() {
    impl_->open = false;
    impl_->written = false;
    impl_->element = nullptr;
    emit editFinished();
}

bool CanvasEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == impl_->filtered && event->type() == QEvent::KeyPress && impl_->loaded) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) && !typingIn(impl_->filtered)) {
            emit undoRequested();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
