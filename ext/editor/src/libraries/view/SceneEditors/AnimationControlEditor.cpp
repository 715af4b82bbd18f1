#include "AnimationControlEditor.h"

#include "AnimationControlPanelForm.h"
#include "ScenePicture.h"

#include <widgets/EditSession/EditPlaybackTracker.h>
#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/Items/PixmapItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/PipSceneTool.h>
#include <scenebase/Transforms.h>
#include <util/ScopedFlagInvert.h>

#include <interface/Editor/Object.h>
#include <interface/Effect/Cutaway.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Opacity.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>

#include <qtaids/ExclusiveClient.h>

#include <QtGui/QPixmap>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <vector>

AnimationControlEditor::AnimationControlEditor(QWidget* parent)
    : PubSub::Agent("AnimationControlEditor"),
      KeyframeSceneTool(parent),
      ui(std::make_unique<Ui_AnimationControlPanel>()),
      pipTool(new PipSceneTool(PipSceneTool::RotateAndScale, this)) {
    ui->setupUi(this);
    connect(ui->addPresetButton, &QPushButton::clicked, this, &AnimationControlEditor::addPreset);
    connect(ui->addPointButton, &QPushButton::clicked, this, &AnimationControlEditor::addPoint);
    ui->editPage->hide();
    connect(sceneEditor().sceneClient(), &ExclusiveClient::otherClientAppeared, this, &AbstractSceneTool::done);
    SceneEditor& scene = sceneEditor();
    scene.setSceneSizeDelegate(timelineSizeDelegate());
    scene.enableBackgroundPreview(false);
    scene.setBackgroundDelegate([this](const Timeline::Clip* clip, long long time) -> std::unique_ptr<Types::Image> {
        if (!updatePixmap() || !clip || !clip->timeline)
            return nullptr;
        // The project's frame without the edited clip.
        std::unique_ptr<const Types::Image> frame = requestSnapshot(
            clip->timeline, time, Composition::CompositionSnapshotRequest::Level(2), {clip->previewRange});
        return frame ? std::make_unique<Types::Image>(*frame) : nullptr;
    });
    connect(pipTool, &PipSceneTool::changed, this, &AbstractSceneTool::scheduleApply);
    connect(pipTool, &PipSceneTool::angleChanged, this, &AnimationControlEditor::followAngle);
    connect(ui->angleSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double degrees) {
        if (!angleSync)
            pipTool->setAngle(degrees);
    });
    connect(ui->opacitySlider, &QSlider::valueChanged, this, [this](int percent) {
        if (imageItem)
            imageItem->setPixmapOpacity(percent);
    });
    connect(ui->opacitySlider, &QSlider::sliderReleased, this, &AbstractSceneTool::scheduleApply);
    connect(ui->opacitySpinBox, &QSpinBox::editingFinished, this, &AbstractSceneTool::scheduleApply);
}

AnimationControlEditor::~AnimationControlEditor() {
    clearSceneState();
    delete pipTool;
}

void AnimationControlEditor::retranslate() { ui->retranslateUi(this); }

bool AnimationControlEditor::isApplied() const { return currentEnvelope() != nullptr; }

bool AnimationControlEditor::canAccept(const std::set<const Timeline::Clip*>& clips) const {
    return acceptsClip(clips, true);
}

const TransformationEnvelope* AnimationControlEditor::envelopeOf(const Timeline::Clip* clip) const {
    return clip->moveEnvelope;
}

void AnimationControlEditor::setEnvelope(Timeline::Clip& clip, const TransformationEnvelope* envelope) const {
    clip.moveEnvelope = envelope;
}

void AnimationControlEditor::followAngle() {
    Korvel::Util::ScopedFlagInvert sync(angleSync);
    const double a = pipTool->angle();
    ui->angleSpinBox->setValue(a > 180 ? a - 360 : a);
}

void AnimationControlEditor::updateView() {
    const Timeline::Clip* clip = currentClip();
    const Timeline::ClipTiming* timing = currentTiming();
    if (!clip || !timing)
        return;
    const long long p = playbackTracker().currentPosition();
    const double s = position2step(p);
    const bool inside = timing->timestamp <= p && p < timing->timestamp + timing->duration;
    const TransformationEnvelope* envelope = clip->moveEnvelope;
    const bool empty = !envelope || envelope->keyValues().empty();
    ui->addPage->setVisible(empty);
    ui->editPage->setVisible(!empty);
    ui->addPresetButton->setEnabled(empty && inside &&
                                    reachesKeyDistance(position2step(timing->timestamp + timing->duration) - s));
    bool roomForKey = false;
    if (!empty) {
        const auto [previous, next] = envelope->intervalOf(s);
        roomForKey =
            (!previous || beyondKeyDistance(s - previous->step)) && (!next || beyondKeyDistance(next->step - s));
    }
    ui->addPointButton->setEnabled(!empty && inside && roomForKey);
    ui->editFrame->setEnabled(editedKey().has_value());
}

void AnimationControlEditor::addPoint() {
    const Timeline::Clip* clip = currentClip();
    if (!clip)
        return;
    const long long p = playbackTracker().currentPosition();
    auto* envelope = clip->moveEnvelope ? new TransformationEnvelope(*clip->moveEnvelope) : new TransformationEnvelope;
    TransformationKey key;
    key.step = position2step(p);
    key.value = envelope->valueAt(key.step);
    envelope->addKeyValue(key);
    commitEnvelope(clip, envelope);
    if (currentEnvelope() == envelope)
        publishNewKey(envelope, key.step);
}

void AnimationControlEditor::addPreset() {
    const Timeline::Clip* clip = currentClip();
    const Timeline::ClipTiming* timing = currentTiming();
    if (!clip || !timing)
        return;
    const long long p = playbackTracker().currentPosition();
    const long long end = timing->timestamp + timing->duration;
    const double s1 = position2step(p);
    const double s2 = position2step(p + std::min(end - p, 1000LL));

    std::vector<const Effect::Object*> removed;
    const Effect::Object* added = nullptr;
    TransformationKey key;
    for (const Effect::Object* effect : clip->effects) {
        if (effect->uniqueId != Effect::Group::GroupPip)
            continue;
        removed.push_back(effect);
        added = new Effect::Cutaway;
        if (const auto* pip = dynamic_cast<const Effect::PictureInPicture*>(effect))
            key.value.matrix = pip->transform;
        break;
    }
    for (const Effect::Object* effect : clip->effects) {
        if (effect->id != Effect::Id::Opacity)
            continue;
        removed.push_back(effect);
        if (const auto* opacity = dynamic_cast<const Effect::Opacity*>(effect))
            key.value.opacity = static_cast<int>(double(opacity->opacity) * 100 + 0.5);
        break;
    }
    auto* envelope = new TransformationEnvelope;
    key.step = s1;
    envelope->addKeyValue(key);
    key.step = s2;
    envelope->addKeyValue(key);
    commitEnvelope(clip, envelope, [&](Timeline::Clip& edited) {
        for (const Effect::Object* effect : removed)
            edited.removeEffect(effect);
        if (added)
            edited.effects.push_back(added);
    });
    if (currentEnvelope() == envelope)
        publishNewKey(envelope, s2);
}

void AnimationControlEditor::clear() {
    const Timeline::Clip* clip = currentClip();
    const Editor::Object* session = editor();
    if (!clip || !clip->moveEnvelope)
        return;
    std::vector<const Effect::Object*> added;
    if (clip->type == Timeline::Clip::Video &&
        std::as_const(session->timeline->clips).at(clip).track == TrackTypes::OverlayVideo) {
        Transformation::Object first;
        if (!clip->moveEnvelope->keyValues().empty())
            first = clip->moveEnvelope->keyValues().front().value;
        auto* pip = new Effect::PictureInPicture;
        pip->transform = first.matrix;
        added.push_back(pip);
        const double f = first.opacity / 100.0;
        if (!qFuzzyCompare(f, 1.0)) {
            auto* opacity = new Effect::Opacity;
            opacity->opacity = f;
            added.push_back(opacity);
        }
    }
    commitEnvelope(clip, nullptr, [&](Timeline::Clip& edited) {
        for (const Effect::Object* effect : added)
            edited.effects.push_back(effect);
    });
}

void AnimationControlEditor::buildScene(const TransformationKey& key) {
    SceneHelper* helper = sceneEditor().sceneHelper();
    const QPixmap picture = pictureOrBlank(imageItem, sceneRect);
    const QPixmap ghost = ghostItem ? ghostItem->pixmap() : picture;
    resetScene();
    imageItem = new PixmapItem(picture);
    imageItem->setStylingObject(helper->stylingObject());
    imageItem->setPos(0, 0);
    imageItem->setPixmapOpacity(key.value.opacity);
    imageItem->setHighlight(true);
    imageItem->update();
    pipTool->load(helper, imageItem, key.value.matrix.toQTransform());
    ui->opacitySlider->setValue(key.value.opacity);

    if (const auto previous = keyBeforeEdited()) {
        ghostItem = new PixmapItem(ghost);
        helper->addItem(ghostItem);
        ghostItem->setStylingObject(helper->stylingObject());
        ghostItem->setFlag(QGraphicsItem::ItemIsFocusable, false);
        ghostItem->setFlag(QGraphicsItem::ItemIsMovable, false);
        ghostItem->setFlag(QGraphicsItem::ItemIsSelectable, false);
        ghostItem->setPos(0, 0);
        ghostItem->setZValue(imageItem->zValue() - 1);
        ghostItem->setPixmapOpacity(previous->value.opacity / 2);
        // Placed on the scene as the picture tool places the picture.
        ghostItem->setTransformOriginPoint(ghostItem->contentRect().center());
        ghostItem->setTransform(FromUniform(sceneRect, previous->value.matrix.toQTransform()));
    }
}

void AnimationControlEditor::resetScene() {
    if (!imageItem)
        return;
    SceneHelper* helper = sceneEditor().sceneHelper();
    if (ghostItem && helper)
        helper->deleteItemLater(ghostItem);
    ghostItem = nullptr;
    pipTool->reset();
    imageItem = nullptr;
    clearSceneState();
}

Transformation::Object AnimationControlEditor::sceneValue(const TransformationKey&) const {
    Transformation::Object value;
    value.matrix = Types::Transform::fromQTransform(pipTool->transform());
    value.opacity = ui->opacitySlider->value();
    return value;
}

QPixmap AnimationControlEditor::clipPicture(const Timeline::Clip* clip, long long time) {
    const std::unique_ptr<const Types::Image> image = requestSnapshot(
        clip->previewRange, time, true, {}, {}, Composition::RangeSnapshotRequest::TransformationLevel(1));
    if (!image || image->isNull() || !sceneEditor().sceneClient()->isInUse())
        return QPixmap();
    return fittedToScene(*image, sceneRect);
}

bool AnimationControlEditor::updatePixmap() {
    const Timeline::Clip* clip = currentClip();
    const Timeline::ClipTiming* timing = currentTiming();
    if (!sceneEditor().sceneClient()->isInUse() || !clip || !timing || !imageItem || !clip->previewRange)
        return false;
    const QPixmap current = clipPicture(clip, SceneEditor::clipEditTime(clip));
    if (current.isNull() || !imageItem)
        return false;
    imageItem->setPixmap(current);
    if (!ghostItem)
        return true;
    if (!clip->moveEnvelope)
        return false;
    const auto previous = clip->moveEnvelope->intervalOf(position2step(playbackTracker().currentPosition())).first;
    if (!previous)
        return true;
    const QPixmap earlier = clipPicture(clip, step2position(previous->step) - timing->timestamp);
    if (earlier.isNull() || !ghostItem)
        return false;
    ghostItem->setPixmap(earlier);
    return true;
}
