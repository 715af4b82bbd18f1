#include "SceneEditor.h"

#include <stagetools/SceneHelper.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>
#include <qtaids/ExclusiveClient.h>
#include <util/Scheduler.h>

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <cmath>

namespace {

// Equal within a relative tolerance of 1e-12.
bool nearlyEqual(double a, double b) { return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b)); }

bool sameSize(const QSizeF& a, const QSizeF& b) {
    return nearlyEqual(a.width(), b.width()) && nearlyEqual(a.height(), b.height());
}

// Counts its entries; set while any runs.
class Guard {
public:
    explicit Guard(long long& depth) : depth_(depth) { ++depth_; }
    ~Guard() { --depth_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    long long& depth_;
};

}  // namespace

struct SceneEditor::Impl {
    explicit Impl(SceneEditor* owner) : scheduler(owner, &SceneEditor::updateBackground, 1) {}

    long long backgroundDepth = 0;
    Korvel::Util::Scheduler<SceneEditor> scheduler;
    bool backgroundPreview = false;
    long long sceneDepth = 0;
    QPointer<SceneHelper> scene;
    ExclusiveClient* client = nullptr;
    BackgroundDelegate background;
    SceneSizeDelegate sceneSize = timelineSizeDelegate();
    bool backgroundMissing = false;
    const Media::Video* video = nullptr;
};

SceneEditor::SceneEditor(AbstractEditor& source, const Editor::Object* session)
    : PubSub::Agent("SceneEditor"), ChainedEditor(source, session), impl_(std::make_unique<Impl>(this)) {
    impl_->client = new ExclusiveClient(nullptr, this);
}

SceneEditor::~SceneEditor() {
    // Destruction gives the scene back like the end of the session does.
    impl_->client->finalize();
    if (impl_->scene)
        disconnect(impl_->scene, nullptr, this, nullptr);
}

void SceneEditor::setSceneHelper(SceneHelper* scene) {
    SceneHelper* previous = impl_->scene;
    if (previous) {
        disconnect(previous, nullptr, this, nullptr);
        disconnect(previous->scene(), nullptr, this, nullptr);
    }
    impl_->scene = scene;
    impl_->client->setService(scene);
    if (scene) {
        connect(scene, &SceneHelper::sceneBackgroundChanged, this, &SceneEditor::onOutsideSceneChange);
        connect(scene->scene(), &QGraphicsScene::sceneRectChanged, this, &SceneEditor::onOutsideSceneChange);
    }
    emit sceneHelperChanged(previous, scene);
}

SceneHelper* SceneEditor::sceneHelper() { return impl_->scene; }
const SceneHelper* SceneEditor::sceneHelper() const { return impl_->scene; }
ExclusiveClient* SceneEditor::sceneClient() { return impl_->client; }
const ExclusiveClient* SceneEditor::sceneClient() const { return impl_->client; }

void SceneEditor::setVideo(const Media::Video* video) {
    if (impl_->video)
        videoForget(impl_->video);
    impl_->video = video;
    if (video)
        videoObserve(video);
}

const Media::Video* SceneEditor::video() const { return impl_->video; }

void SceneEditor::enableBackgroundPreview(bool enabled) { impl_->backgroundPreview = enabled; }
bool SceneEditor::backgroundPreviewEnabled() const { return impl_->backgroundPreview; }

void SceneEditor::setBackgroundDelegate(BackgroundDelegate delegate) { impl_->background = std::move(delegate); }
void SceneEditor::setSceneSizeDelegate(SceneSizeDelegate delegate) { impl_->sceneSize = std::move(delegate); }

void SceneEditor::scheduleBackground() { impl_->scheduler.schedule(); }

bool SceneEditor::isLive() const {
    const Editor::Object* current = session();
    return current && current->enabled && !current->clips.empty();
}

QRectF SceneEditor::sceneRect() const { return impl_->scene ? impl_->scene->scene()->sceneRect() : QRectF(); }

void SceneEditor::onLoad() {
    bool update = impl_->backgroundMissing;
    if (!impl_->client->isInUse()) {
        impl_->client->breakAll();
        update = true;
    }
    const QSizeF size = impl_->sceneSize(session());
    if (impl_->scene && !sameSize(size, sceneRect().size())) {
        const QRectF rect(QPointF(0, 0), size);
        {
            Guard guard(impl_->sceneDepth);
            impl_->scene->scene()->setSceneRect(rect);
            emit sceneRectChanged(rect);
        }
        update = true;
    }
    emit load();
    if (update || impl_->backgroundPreview)
        scheduleBackground();
}

void SceneEditor::updateBackground() {
    if (impl_->backgroundDepth > 0 || !isLive())
        return;
    Guard guard(impl_->backgroundDepth);
    const Timeline::Clip* clip = *session()->clips.begin();
    if (!clip || !clip->timeline)
        return;
    const Timeline::Object* timeline = clip->timeline;
    long long time = 0;
    const auto timing = timeline->clips.find(clip);
    if (timing != timeline->clips.end())
        time = timing->second.timestamp;
    const Composition::Object* composition = timeline->composition;
    if (composition && composition->marker && clip->previewRange) {
        time = std::min(composition->marker->position, clip->previewRange->to - 1);
        time = std::max(time, clip->previewRange->from);
    }
    if (!impl_->background || !impl_->scene)
        return;
    const QRectF rect = sceneRect();
    std::unique_ptr<Types::Image> picture = impl_->background(clip, time);
    if (!isLive() || !impl_->scene)
        return;
    impl_->backgroundMissing = !picture || picture->isNull();
    if (impl_->backgroundMissing)
        return;
    const QPixmap scaled = QPixmap::fromImage(*picture).scaled(static_cast<int>(rect.width()), static_cast<int>(rect.height()),
                                                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Guard sceneGuard(impl_->sceneDepth);
    impl_->scene->setSceneBackground(scaled);
}

void SceneEditor::onOutsideSceneChange() {
    if (impl_->sceneDepth > 0 || !isLive())
        return;
    if (Editor::Engine* engine = session()->engine)
        engine->discardApply(session());
    emit sceneBecomeUnavailable();
}

void SceneEditor::videoChanged(const Media::Video* current, const Media::Video* previous) {
    const QSizeF size = sceneRect().size();
    if (current->resizeMode == previous->resizeMode && sameSize(size, QSizeF(current->width, current->height)))
        return;
    if (impl_->client->isInUse())
        emit sceneBecomeUnavailable();
}

void SceneEditor::onReset() {
    emit reset();
    impl_->client->finalize();
}

void SceneEditor::onEnded() {
    impl_->client->finalize();
    impl_->backgroundMissing = false;
    ChainedEditor::onEnded();
}

long long SceneEditor::clipEditTime(const Timeline::Clip* clip) {
    if (!clip || !clip->previewRange)
        return 0;
    const long long from = clip->previewRange->from;
    const long long to = clip->previewRange->to;
    long long raw = 0;
    const Timeline::Object* timeline = clip->timeline;
    if (timeline && timeline->composition && timeline->composition->marker)
        raw = timeline->composition->marker->position - from;
    return std::max(0LL, std::min(raw, to - from - 1));
}
