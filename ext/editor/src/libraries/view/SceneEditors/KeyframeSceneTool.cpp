#include "KeyframeSceneTool.h"

#include <widgets/EditSession/EditPlaybackTracker.h>
#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/SceneHelper.h>

#include <interface/Editor/Engine.h>
#include <interface/Composition/Object.h>
#include <interface/Editor/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Timeline/View.h>

#include <basekit/ScopedFunctionCall.h>
#include <qtaids/ExclusiveClient.h>

#include <QtCore/QPointer>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsScene>

#include <mutex>
#include <typeinfo>
#include <utility>

namespace {

const double kKeyframeViewPadding = 0.1;
// The relative error that steps made from whole milliseconds may carry.
const double kStepTolerance = 1e-9;

bool sameKeyframeRect(const QRectF& a, const QRectF& b) {
    return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y()) && qFuzzyCompare(a.width(), b.width()) &&
           qFuzzyCompare(a.height(), b.height());
}

}  // namespace

KeyframeSceneTool::KeyframeSceneTool(QWidget* parent) : AbstractSceneTool(parent) {
    subscribeAll(typeid(TransformationEnvelope).name());
    enablePersistentScene(false);
    EditPlaybackTracker& tracker = playbackTracker();
    connect(&tracker, &EditPlaybackTracker::playbackStateChanged, this, &KeyframeSceneTool::onPlaybackStateChanged);
    connect(&tracker, &EditPlaybackTracker::editPositionChanged, this, &KeyframeSceneTool::reset);
    connect(&tracker, &EditPlaybackTracker::playbackPositionChanged, this, &KeyframeSceneTool::refreshView);
    connect(&tracker, &EditPlaybackTracker::playbackPositionChanged, this, &KeyframeSceneTool::reset);
    connect(&tracker, &EditPlaybackTracker::playbackStateChanged, this, &KeyframeSceneTool::refreshView);
    connect(this, &AbstractSceneTool::sceneReleased, this, &KeyframeSceneTool::reset);
}

KeyframeSceneTool::~KeyframeSceneTool() { paddingGuard.reset(); }

const Timeline::ClipTiming* KeyframeSceneTool::currentTiming() const {
    const Timeline::Clip* clip = currentClip();
    if (!clip)
        return nullptr;
    const auto& clips = std::as_const(editor()->timeline->clips);
    const auto found = clips.find(clip);
    return found == clips.end() ? nullptr : &found->second;
}

double KeyframeSceneTool::position2step(long long t) const {
    const Timeline::ClipTiming* timing = currentTiming();
    if (!timing)
        return -1.0;
    return double(t - timing->timestamp + timing->sourcePosition) / double(timing->sourceDuration);
}

long long KeyframeSceneTool::step2position(double s) const {
    const Timeline::ClipTiming* timing = currentTiming();
    if (!timing)
        return -1;
    return timing->timestamp - timing->sourcePosition +
           static_cast<long long>(double(timing->sourceDuration) * s + 0.5);
}

double KeyframeSceneTool::minimumKeyDistance() const {
    const Timeline::ClipTiming* timing = currentTiming();
    return timing ? double(Timeline::Clip::MIN_DURATION) / double(timing->sourceDuration) : 0.0;
}

bool KeyframeSceneTool::acceptsClip(const std::set<const Timeline::Clip*>& clips, bool overlays) const {
    const Editor::Object* session = editor();
    if (!session || !session->timeline || clips.size() != 1)
        return false;
    const Timeline::Clip* clip = *clips.begin();
    const Timeline::Object* timeline = session->timeline;
    if (std::as_const(timeline->clips).count(clip) == 0 || !clip->enabled || timeline->isDisabledByTrack(clip))
        return false;
    if (overlays && clip->type == Timeline::Clip::Overlay)
        return true;
    return clip->type == Timeline::Clip::Video && clip->file && clip->file->composition &&
           clip->file->composition->video;
}

bool KeyframeSceneTool::beyondKeyDistance(double distance) const {
    return distance > minimumKeyDistance() * (1 + kStepTolerance);
}

bool KeyframeSceneTool::reachesKeyDistance(double distance) const {
    return distance >= minimumKeyDistance() * (1 - kStepTolerance);
}

const TransformationEnvelope* KeyframeSceneTool::currentEnvelope() const {
    const Timeline::Clip* clip = currentClip();
    return clip ? envelopeOf(clip) : nullptr;
}

boost::optional<TransformationKey> KeyframeSceneTool::keyBeforeEdited() const {
    const TransformationEnvelope* envelope = currentEnvelope();
    if (!envelope || !editedKeyIndex)
        return boost::none;
    return envelope->envelopeIntervalOf(*editedKeyIndex).first;
}

void KeyframeSceneTool::notify(const KeyEditRequest& request) {
    const TransformationEnvelope* envelope = currentEnvelope();
    if (!envelope || request.object != envelope || request.index >= envelope->keyValues().size())
        return;
    const double step = envelope->keyValues()[request.index].step;
    const Timeline::Clip* clip = currentClip();
    playbackTracker().seekTo(step2position(step));
    editedKeyIndex = request.index;
    editedKeyStep = step;
    editClip(clip);
}

void KeyframeSceneTool::notify(const KeyClearRequest& request) {
    const TransformationEnvelope* envelope = currentEnvelope();
    if (envelope && request.object == envelope)
        clear();
}

void KeyframeSceneTool::onPlaybackStateChanged() {
    if (!playbackTracker().playing() || !editedKeyIndex || *editedKeyIndex < 1)
        return;
    const TransformationEnvelope* envelope = currentEnvelope();
    const std::size_t k = *editedKeyIndex;
    if (!envelope || k >= envelope->keyValues().size())
        return;
    const TransformationKey& previous = envelope->keyValues()[k - 1];
    if (envelope->keyValues()[k].value != previous.value)
        playbackTracker().seekTo(step2position(previous.step));
}

bool KeyframeSceneTool::hasSignificantChanges() const {
    if (!editedKeyIndex)
        return true;
    const SceneHelper* helper = sceneEditor().sceneHelper();
    const QRectF rect = helper ? helper->scene()->sceneRect() : QRectF();
    if (!sameKeyframeRect(rect, sceneRect))
        return true;
    if (!hasSceneItems() || !appliedValue)
        return true;
    const TransformationEnvelope* envelope = currentEnvelope();
    if (!envelope || *editedKeyIndex >= envelope->keyValues().size())
        return true;
    return !qFuzzyCompare(envelope->keyValues()[*editedKeyIndex].value.matrix.toQTransform(),
                          appliedValue->matrix.toQTransform());
}

void KeyframeSceneTool::load() {
    refreshView();
    if (!editedKeyIndex || !currentClip())
        return;
    const TransformationEnvelope* envelope = currentEnvelope();
    if (!envelope || *editedKeyIndex >= envelope->keyValues().size()) {
        reset();
        return;
    }
    const TransformationKey key = envelope->keyValues()[*editedKeyIndex];
    if (editedKeyStep && !qFuzzyCompare(*editedKeyStep, key.step)) {
        reset();
        return;
    }
    if (!hasSignificantChanges())
        return;
    SceneHelper* helper = sceneEditor().sceneHelper();
    if (!helper)
        return;
    ExclusiveClient* client = sceneEditor().sceneClient();
    if (!client->isInUse())
        client->use();
    sceneRect = helper->scene()->sceneRect();
    std::lock_guard<RecursiveLock> hold(*this);
    buildScene(key);
    paddingGuard.reset();
    const double padding = helper->viewPadding();
    QPointer<SceneHelper> guarded(helper);
    paddingGuard =
        std::make_unique<Korvel::Core::ScopedFunctionCall>([helper] { helper->setViewPadding(kKeyframeViewPadding); },
                                                           [guarded, padding] {
                                                               if (guarded)
                                                                   guarded->setViewPadding(padding);
                                                           });
    sceneEditor().scheduleBackground();
}

void KeyframeSceneTool::apply() {
    const Timeline::Clip* clip = currentClip();
    const TransformationEnvelope* envelope = currentEnvelope();
    if (!editedKeyIndex || !envelope || *editedKeyIndex >= envelope->keyValues().size() || !hasSceneItems())
        return;
    TransformationKey key;
    key.step = envelope->keyValues()[*editedKeyIndex].step;
    key.value = sceneValue(envelope->keyValues()[*editedKeyIndex]);
    appliedValue = key.value;
    auto* edited = new TransformationEnvelope(*envelope);
    edited->replaceKeyValue(*editedKeyIndex, key);
    commitEnvelope(clip, edited);
}

void KeyframeSceneTool::reset() {
    resetScene();
    sceneEditor().sceneClient()->finalize();
    if (editedKeyIndex) {
        PubSub::publish(KeyEditRequest(nullptr, 0));
        editedKeyIndex.reset();
    }
    editedKeyStep.reset();
    afterReset();
}

void KeyframeSceneTool::clearSceneState() {
    appliedValue.reset();
    paddingGuard.reset();
}

void KeyframeSceneTool::commitEnvelope(const Timeline::Clip* clip, const TransformationEnvelope* envelope,
                                       const std::function<void(Timeline::Clip&)>& edit) {
    const Editor::Object* session = editor();
    if (!clip || !session || !session->engine) {
        delete envelope;
        return;
    }
    auto chain = session->engine->agent(session)->clipChange(clip);
    setEnvelope(*chain, envelope);
    if (edit)
        edit(*chain);
}

void KeyframeSceneTool::publishNewKey(const TransformationEnvelope* envelope, double step) {
    const auto interval = envelope->indexIntervalOf(step);
    if (interval.first)
        PubSub::publish(KeyEditRequest(envelope, *interval.first));
}
