#include "ChromaKeyControlEditor.h"

#include "ChromaKeyControlPanelForm.h"

#include <widgets/EditSession/SceneEditor.h>
#include <stagetools/SceneHelper.h>

#include <interface/Editor/Engine.h>
#include <interface/Editor/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/View.h>
#include <interface/Types/Image.h>

#include <qtaids/ExclusiveClient.h>
#include <qtwidgetry/WidgetColorPickerButton.h>

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <mutex>

namespace {

// The clip as the user keys it: without its keying, opacity, placement and
// vertical-video fix.
const std::set<std::string>& unkeyedPicture() {
    static const std::set<std::string> excluded = {Effect::Id::ChromaKey, Effect::Id::Opacity,
                                                   Effect::Group::GroupPip, Effect::Id::FixVertVideo};
    return excluded;
}

bool sameClips(const Editor::Object* a, const Editor::Object* b) {
    const std::set<const Timeline::Clip*> none;
    return (a ? a->clips : none) == (b ? b->clips : none);
}

}  // namespace

ChromaKeyControlEditor::ChromaKeyControlEditor(QWidget* parent)
    : PubSub::Agent("ChromaKeyControlEditor"),
      AbstractSceneEffectTool({Effect::Id::ChromaKey}, parent),
      ui(std::make_unique<Ui_ChromaKeyControlPanel>()),
      broadcaster(name()) {
    ui->setupUi(this);
    const std::pair<QSlider*, QSpinBox*> settings[] = {{ui->toleranceSlider, ui->toleranceSpinBox},
                                                       {ui->noiseSlider, ui->noizeSpinBox},
                                                       {ui->harshnessSlider, ui->harshnessSpinBox},
                                                       {ui->transparencySlider, ui->transparencySpinBox}};
    const std::pair<int, int> ranges[] = {{0, 90}, {0, 256}, {0, 99}, {0, 99}};
    for (int i = 0; i < 4; ++i) {
        settings[i].first->setRange(ranges[i].first, ranges[i].second);
        settings[i].second->setRange(ranges[i].first, ranges[i].second);
    }
    for (const auto& setting : settings) {
        QSlider* slider = setting.first;
        connect(slider, &QSlider::valueChanged, slider,
                [slider](int value) { slider->setToolTip(QString::number(value)); });
    }
    enablePersistentScene(false);

    ExclusiveClient* client = sceneEditor().sceneClient();
    connect(ui->colorPicker, &Korvel::Gui::WidgetColorPickerButton::pickingStarted, client, &ExclusiveClient::use);
    connect(ui->colorPicker, &Korvel::Gui::WidgetColorPickerButton::pickingFinished, client,
            &ExclusiveClient::finalize);
    connect(client, &ExclusiveClient::intercepted, ui->colorPicker,
            &Korvel::Gui::WidgetColorPickerButton::stopPicking);
    connect(client, &ExclusiveClient::otherClientAppeared, this, &AbstractSceneTool::done);

    connect(ui->applyButton, &QPushButton::clicked, this, &AbstractSceneTool::doneApply);
    connect(ui->colorPicker, &Korvel::Gui::WidgetColorPickerButton::colorChanged, this,
            &AbstractSceneTool::scheduleApply);
    for (const auto& setting : settings)
        connect(setting.first, &QSlider::valueChanged, this, &AbstractSceneTool::scheduleApply);
    connect(this, &AbstractSceneTool::editorChanged, this,
            [this](const Editor::Object* to, const Editor::Object* from) {
                if (!sameClips(to, from))
                    pickOnLoad = true;
            });
    SceneEditor& scene = sceneEditor();
    scene.setSceneSizeDelegate(clipSizeDelegate({}));
    scene.setBackgroundDelegate([this](const Timeline::Clip* clip, long long) -> std::unique_ptr<Types::Image> {
        if (!clip || !clip->previewRange)
            return nullptr;
        std::unique_ptr<const Types::Image> image =
            requestSnapshot(clip->previewRange, SceneEditor::clipEditTime(clip), false, unkeyedPicture(), {},
                            Composition::RangeSnapshotRequest::TransformationLevel(0));
        return image ? std::make_unique<Types::Image>(*image) : nullptr;
    });
    connect(activityAction(), &QAction::toggled, this, [this](bool on) {
        if (!on)
            broadcaster.send();
    });
}

ChromaKeyControlEditor::~ChromaKeyControlEditor() = default;

void ChromaKeyControlEditor::retranslate() { ui->retranslateUi(this); }

void ChromaKeyControlEditor::showEvent(QShowEvent* event) {
    AbstractSceneEffectTool::showEvent(event);
    pickOnLoad = true;
}

void ChromaKeyControlEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && isEnabled())
        pickOnLoad = true;
    AbstractSceneEffectTool::changeEvent(event);
}

bool ChromaKeyControlEditor::isEqual(const Effect::ChromaKey& a, const Effect::ChromaKey& b) {
    return &a == &b || (a.color == b.color && a.hueTolerance == b.hueTolerance && a.noiseLevel == b.noiseLevel &&
                        a.harshness == b.harshness && a.transparency == b.transparency);
}

bool ChromaKeyControlEditor::validateCache(const Effect::ChromaKey* key) const {
    if (!key) {
        currentKey.reset();
        return false;
    }
    if (currentKey && isEqual(*key, *currentKey))
        return true;
    currentKey = std::make_unique<Effect::ChromaKey>(*key);
    return false;
}

void ChromaKeyControlEditor::load() {
    SceneHelper* helper = sceneEditor().sceneHelper();
    if (!ui->colorPicker->targetWidget() && helper && !helper->scene()->views().isEmpty())
        ui->colorPicker->setTargetWidget(helper->scene()->views().first());

    const auto* key = dynamic_cast<const Effect::ChromaKey*>(getCurrentEffect());
    if (validateCache(key))
        return;
    std::lock_guard<RecursiveLock> hold(*this);
    const Effect::ChromaKey shown = key ? *key : Effect::ChromaKey();
    ui->colorPicker->setColor(QColor::fromRgba(shown.color));
    ui->toleranceSlider->setValue(shown.hueTolerance);
    ui->noiseSlider->setValue(shown.noiseLevel);
    ui->harshnessSlider->setValue(shown.harshness);
    ui->transparencySlider->setValue(shown.transparency);
    if (!key && pickOnLoad)
        QTimer::singleShot(0, ui->colorPicker, &Korvel::Gui::WidgetColorPickerButton::startPicking);
    pickOnLoad = false;
}

void ChromaKeyControlEditor::apply() {
    const Timeline::Clip* clip = currentClip();
    const Editor::Object* session = editor();
    if (!clip || !session || !session->engine)
        return;
    auto* key = new Effect::ChromaKey;
    key->color = ui->colorPicker->color().rgb();
    key->hueTolerance = ui->toleranceSlider->value();
    key->noiseLevel = ui->noiseSlider->value();
    key->harshness = ui->harshnessSlider->value();
    key->transparency = ui->transparencySlider->value();
    currentKey = std::make_unique<Effect::ChromaKey>(*key);
    broadcaster.value = *currentKey;
    broadcaster.pending = true;
    // The clip's owner takes over the new key and keeps only the last one.
    session->engine->agent(session)->clipChange(clip)->effects.push_back(key);
}

void ChromaKeyControlEditor::reset() {
    ui->colorPicker->stopPicking();
    currentKey.reset();
}
