#include "ZoomControlEditor.h"

#include "ScenePicture.h"
#include "ZoomControlPanelForm.h"

#include <widgets/EditSession/EditPlaybackTracker.h>
#include <widgets/EditSession/SceneEditor.h>
#include <widgets/KLabel.h>
#include <widgets/PreviewProviders/PreviewProviders.h>
#include <stagetools/Items/FrameItem.h>
#include <stagetools/Items/PixmapItem.h>
#include <stagetools/SceneHelper.h>
#include <stagetools/SceneTools/CropSceneTool.h>
#include <scenebase/Transforms.h>
#include <util/ScopedFlagInvert.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <qtaids/ExclusiveClient.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

// Doubles the size and moves the view to the right and a little down: the
// zoomed-in picture of the previews.
QTransform zoomedIn(QTransform t) {
    t.scale(2, 2);
    return t * QTransform::fromTranslate(0.5, 0.15);
}

Types::Transform uniform(const QTransform& t) { return Types::Transform::fromQTransform(t); }

struct Preset {
    const char* id;
    const char* text;
    ZoomControlEditor::PresetFunction end;
    // Fills the values of the preview's two keys, both the identity at first.
    std::function<void(Transformation::Object& a, Transformation::Object& b)> preview;
};

const std::vector<Preset>& presets() {
    static const std::vector<Preset> table = {
        {"zoom_in", QT_TRANSLATE_NOOP("ZoomControlEditor", "Zoom In"),
         [](Transformation::Object& value, const Transformation::Object&) {
             QTransform t = value.matrix.toQTransform();
             t.scale(2, 2);
             value.matrix = uniform(t);
         },
         [](Transformation::Object& a, Transformation::Object& b) {
             b.matrix = uniform(zoomedIn(a.matrix.toQTransform()));
         }},
        {"zoom_out", QT_TRANSLATE_NOOP("ZoomControlEditor", "Zoom Out"),
         [](Transformation::Object& value, const Transformation::Object& reference) {
             value.matrix = reference.matrix;
         },
         [](Transformation::Object& a, Transformation::Object& b) {
             a.matrix = uniform(zoomedIn(b.matrix.toQTransform()));
         }},
        {"pan", QT_TRANSLATE_NOOP("ZoomControlEditor", "Pan"),
         [](Transformation::Object&, const Transformation::Object&) {},
         [](Transformation::Object& a, Transformation::Object& b) {
             a.matrix = uniform(zoomedIn(a.matrix.toQTransform()));
             b.matrix = uniform(a.matrix.toQTransform() * QTransform::fromTranslate(-0.5, 0));
         }},
    };
    return table;
}

QSharedPointer<TransformationEnvelope> previewOf(const Preset& preset) {
    TransformationKey a;
    TransformationKey b;
    b.step = 1.0;
    preset.preview(a.value, b.value);
    auto envelope = QSharedPointer<TransformationEnvelope>::create();
    envelope->addKeyValue(a);
    envelope->addKeyValue(b);
    return envelope;
}

double aspectOf(const QSizeF& size) { return size.height() > 0 ? size.width() / size.height() : 0.0; }

}  // namespace

ZoomControlEditor::ZoomControlEditor(QWidget* parent)
    : PubSub::Agent("ZoomControlEditor"),
      KeyframeSceneTool(parent),
      ui(std::make_unique<Ui_ZoomControlPanel>()),
      cropTool(new CropSceneTool(CropSceneTool::FixedAspect, this)) {
    ui->setupUi(this);
    connect(ui->addPresetButton, &QPushButton::clicked, this, &ZoomControlEditor::addPreset);
    connect(ui->previewButton, &QPushButton::clicked, this, &ZoomControlEditor::previewPreset);
    SceneEditor& scene = sceneEditor();
    scene.setSceneSizeDelegate(clipSizeDelegate({}));
    scene.setBackgroundDelegate([this](const Timeline::Clip*, long long) -> std::unique_ptr<Types::Image> {
        if (!updatePixmap())
            return nullptr;
        return clearBackground(sceneRect);
    });
    connect(cropTool, &CropSceneTool::changed, this, &AbstractSceneTool::scheduleApply);
    QTimer::singleShot(0, this, &ZoomControlEditor::createPresets);
}

ZoomControlEditor::~ZoomControlEditor() {
    clearSceneState();
    delete previewProvider_;
    delete cropTool;
}

void ZoomControlEditor::retranslate() {
    ui->retranslateUi(this);
    for (auto it = presetTexts.begin(); it != presetTexts.end(); ++it)
        it.key()->setOriginalText(it.value()());
}

bool ZoomControlEditor::isApplied() const { return currentEnvelope() != nullptr; }

bool ZoomControlEditor::canAccept(const std::set<const Timeline::Clip*>& clips) const {
    return acceptsClip(clips, false);
}

const TransformationEnvelope* ZoomControlEditor::envelopeOf(const Timeline::Clip* clip) const {
    return clip->cropEnvelope;
}

void ZoomControlEditor::setEnvelope(Timeline::Clip& clip, const TransformationEnvelope* envelope) const {
    clip.cropEnvelope = envelope;
}

void ZoomControlEditor::createPresets() {
    delete presetGroup;
    presetGroup = new QButtonGroup(this);
    presetGroup->setExclusive(true);
    for (const Preset& preset : presets()) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setProperty("preset", QString::fromLatin1(preset.id));
        button->setProperty("styleHint", QStringLiteral("preset"));
        auto* label = new KLabel(this);
        const char* text = preset.text;
        const auto translated = [text] { return QCoreApplication::translate("ZoomControlEditor", text); };
        label->setOriginalText(translated());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setClickable(true);
        label->setProperty("styleHint", QStringLiteral("preset"));
        connect(label, &KLabel::clicked, button, &QAbstractButton::click);
        const int column = ui->presetsLayout->columnCount();
        ui->presetsLayout->addWidget(button, 0, column);
        ui->presetsLayout->addWidget(label, 1, column);
        presetGroup->addButton(button);
        presetApply[button] = preset.end;
        presetTexts[label] = translated;
        presetPreviews[button] = previewOf(preset);
    }
    presetGroup->buttons().front()->setChecked(true);
    delete previewProvider_;
    previewProvider_ = new PanZoomPreviewProvider(this);
}

QAbstractButton* ZoomControlEditor::checkedPreset() const {
    return presetGroup ? presetGroup->checkedButton() : nullptr;
}

Types::Transform ZoomControlEditor::defaultTransform() const {
    const double a = aspectOf(clipSizeDelegate({})(editor()));
    const double b = aspectOf(timelineSizeDelegate()(editor()));
    QTransform t;
    if (a <= 0 || b <= 0 || qFuzzyCompare(a, b))
        return uniform(t);
    const double v = a / b;
    if (v > 1)
        t.scale(v, 1);
    else
        t.scale(1, 1 / v);
    return uniform(t);
}

boost::optional<double> ZoomControlEditor::secondKeyStep(const TransformationEnvelope* envelope, double first,
                                                         double last) const {
    double second = last;
    if (envelope) {
        const auto next = envelope->intervalOf(first).second;
        if (next)
            second = std::min(second, next->step - minimumKeyDistance());
    }
    // The keys of a preset lie at least the key distance apart.
    if (!reachesKeyDistance(second - first))
        return boost::none;
    return second;
}

void ZoomControlEditor::updatePresetAvailability() {
    const Timeline::Clip* clip = currentClip();
    const Timeline::ClipTiming* timing = currentTiming();
    if (!clip || !timing)
        return;
    QPushButton* button = ui->addPresetButton;
    const bool previewing = previewProvider_ && previewProvider_->active;
    const Composition::Object* composition = editor()->timeline->composition;
    if ((playbackTracker().playing() && !previewing) || !composition || !composition->marker) {
        button->setEnabled(false);
        return;
    }
    const long long p = composition->marker->position;
    const long long end = timing->timestamp + timing->duration;
    if (end - p < Timeline::Clip::MIN_DURATION || timing->timestamp - p > Timeline::Clip::MIN_DURATION) {
        button->setEnabled(false);
        return;
    }
    const TransformationEnvelope* envelope = clip->cropEnvelope;
    if (!envelope) {
        button->setEnabled(true);
        return;
    }
    const double s = position2step(p);
    const auto [previous, next] = envelope->intervalOf(s);
    bool enabled = true;
    if (previous && next)
        enabled = previous->value == next->value;
    else if (previous)
        enabled = beyondKeyDistance(s - previous->step);
    // The second key must find room before the next key.
    if (next && enabled)
        enabled = beyondKeyDistance(next->step - s) &&
                  secondKeyStep(envelope, s, position2step(std::min(p + 2000, end))).has_value();
    button->setEnabled(enabled);
}

void ZoomControlEditor::addPreset() {
    if (previewProvider_ && previewProvider_->active)
        previewProvider_->deactivate();
    const Timeline::Clip* clip = currentClip();
    const Timeline::ClipTiming* timing = currentTiming();
    QAbstractButton* checked = checkedPreset();
    if (!clip || !timing || !checked)
        return;
    const PresetFunction end = presetApply.value(checked);
    const long long p = playbackTracker().currentPosition();
    const long long e = std::min(p + 2000, timing->timestamp + timing->duration);
    if (e - p < Timeline::Clip::MIN_DURATION)
        return;
    std::unique_ptr<TransformationEnvelope> envelope;
    if (clip->cropEnvelope) {
        envelope = std::make_unique<TransformationEnvelope>(*clip->cropEnvelope);
    } else {
        envelope = std::make_unique<TransformationEnvelope>();
        envelope->defaultValue.matrix = defaultTransform();
        envelope->defaultValue.opacity = 100;
    }
    const double s1 = position2step(p);
    const boost::optional<double> s2 = secondKeyStep(envelope.get(), s1, position2step(e));
    if (!s2) {
        updatePresetAvailability();
        return;
    }
    const auto previous = envelope->intervalOf(s1).first;
    TransformationKey first;
    first.step = s1;
    first.value = previous ? previous->value : envelope->defaultValue;
    TransformationKey second;
    second.step = *s2;
    second.value = first.value;
    end(second.value, envelope->defaultValue);
    envelope->addKeyValue(first);
    envelope->addKeyValue(second);
    const TransformationEnvelope* added = envelope.release();
    commitEnvelope(clip, added);
    if (currentClip() && currentEnvelope() == added)
        publishNewKey(added, *s2);
    Types::String preset(checked->property("preset").toString());
    Timeline::PanZoomPresetSelectedNotification selected(editor()->timeline);
    selected.preset = &preset;
    PubSub::publish(selected);
}

void ZoomControlEditor::previewPreset() {
    QAbstractButton* checked = checkedPreset();
    if (!checked || !previewProvider_ || !presetPreviews.contains(checked))
        return;
    previewProvider_->setTarget(presetPreviews.value(checked).data());
}

void ZoomControlEditor::clear() {
    const Timeline::Clip* clip = currentClip();
    // Without pan and zoom there is nothing to take away, and nothing to undo.
    if (clip && clip->cropEnvelope)
        commitEnvelope(clip, nullptr);
}

void ZoomControlEditor::buildScene(const TransformationKey& key) {
    SceneHelper* helper = sceneEditor().sceneHelper();
    const QPixmap pixmap = pictureOrBlank(imageItem, sceneRect);
    resetScene();
    frameItem = new FrameItem;
    imageItem = new PixmapItem(pixmap);
    frameItem->setStylingObject(helper->stylingObject());
    imageItem->setStylingObject(helper->stylingObject());
    frameItem->setZValue(imageItem->zValue() + 10);
    frameItem->setRect(imageItem->mapRectToScene(imageItem->contentRect()));
    // The integer centre; QRect::center() would be a pixel short of it.
    const QPoint centre(pixmap.width() / 2, pixmap.height() / 2);
    const QPointF position(sceneRect.x() + sceneRect.width() * 0.5 - centre.x(),
                           sceneRect.y() + sceneRect.height() * 0.5 - centre.y());
    imageItem->setPos(position);
    frameItem->setPos(position);
    imageItem->setShading(frameItem, PixmapItem::ShadingOutside);
    imageItem->setBoundsVisible(false);
    cropTool->load(helper, imageItem, frameItem, key.value.matrix.toQTransform());
    frameItem->setHighlight(true);
    frameItem->update();

    if (const auto previous = keyBeforeEdited()) {
        ghostFrameItem = new FrameItem;
        helper->addItem(ghostFrameItem);
        ghostFrameItem->setStylingObject(helper->stylingObject());
        ghostFrameItem->setFlag(QGraphicsItem::ItemIsFocusable, false);
        ghostFrameItem->setFlag(QGraphicsItem::ItemIsMovable, false);
        ghostFrameItem->setFlag(QGraphicsItem::ItemIsSelectable, false);
        ghostFrameItem->setRect(imageItem->contentRect());
        ghostFrameItem->setPos(imageItem->pos());
        ghostFrameItem->setZValue(frameItem->zValue() - 1);
        // Placed over the picture as the crop tool places the frame.
        ghostFrameItem->setTransform(
            FromUniform(imageItem->contentRect(), previous->value.matrix.toQTransform().inverted()));
    }
}

void ZoomControlEditor::resetScene() {
    if (!frameItem && !imageItem)
        return;
    SceneHelper* helper = sceneEditor().sceneHelper();
    if (ghostFrameItem && helper)
        helper->deleteItemLater(ghostFrameItem);
    ghostFrameItem = nullptr;
    cropTool->reset();
    frameItem = nullptr;
    imageItem = nullptr;
    clearSceneState();
}

Transformation::Object ZoomControlEditor::sceneValue(const TransformationKey& key) const {
    Transformation::Object value = key.value;
    value.matrix = uniform(cropTool->transform());
    return value;
}

bool ZoomControlEditor::updatePixmap() {
    if (updating)
        return false;
    Korvel::Util::ScopedFlagInvert guard(updating);
    const Timeline::Clip* clip = currentClip();
    if (!sceneEditor().sceneClient()->isInUse() || !clip || !imageItem || !clip->previewRange)
        return false;
    const std::unique_ptr<const Types::Image> image =
        clipFrameKeeping(*this, *clip, {Effect::Id::Transpose, Effect::Id::Crop});
    if (!image || image->isNull())
        return false;
    if (sceneEditor().sceneClient()->isInUse() && imageItem)
        imageItem->setPixmap(fittedToScene(*image, sceneRect));
    return true;
}
