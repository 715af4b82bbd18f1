#include "view/ClipEditors/NoiseRemovalControlEditor.h"

#include <interface/Effect/AudioNoiseSuppress.h>
#include <interface/Effect/Id.h>

#include <QtCore/QSignalBlocker>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace {

bool isNoiseSuppress(const Effect::Object& effect) { return effect.id == Effect::Id::NoiseSuppress; }

}  // namespace

NoiseRemovalControlEditor::NoiseRemovalControlEditor(QWidget* parent)
    : ClipEditor(parent, Timeline::Clip::Audio, "NoiseRemovalControlEditor"),
      enabled_(new QCheckBox(this)),
      level_(new QSlider(Qt::Horizontal, this)),
      levelLabel_(new QLabel(this)),
      applyButton_(new QPushButton(this)) {
    enabled_->setObjectName("noiseRemoval");
    level_->setObjectName("levelPercent");
    level_->setRange(0, 100);
    level_->setValue(Effect::AudioNoiseSuppress().levelPercent);
    auto* layout = new QFormLayout(this);
    layout->addRow(enabled_);
    layout->addRow(levelLabel_, level_);
    applyButton_->setObjectName("applyButton");
    applyButton_->setProperty("statisticsEvent", QStringLiteral("NOISE_REMOVAL_APPLIED"));
    layout->addRow(applyButton_);
    connect(applyButton_, &QPushButton::clicked, this, &NoiseRemovalControlEditor::doneApply);
    connect(enabled_, &QCheckBox::toggled, this, [this] { requestApply(); });
    connect(level_, &QSlider::valueChanged, this, [this] {
        if (enabled_->isChecked())
            requestApply();
    });
    retranslate();
}

NoiseRemovalControlEditor::~NoiseRemovalControlEditor() = default;

void NoiseRemovalControlEditor::retranslate() {
    setHeaderText(tr("Noise removal"));
    enabled_->setText(tr("Remove background noise"));
    levelLabel_->setText(tr("Strength"));
    applyButton_->setText(tr("Apply"));
}

bool NoiseRemovalControlEditor::isApplied() const { return anyEffect(isNoiseSuppress); }

void NoiseRemovalControlEditor::clear() {
    edits().removeEffects(clips(), isNoiseSuppress);
    showEffect(nullptr);
}

void NoiseRemovalControlEditor::load() { showEffect(shownEffect(isNoiseSuppress)); }

void NoiseRemovalControlEditor::apply() {
    // An apply after the controls' own makes no second change.
    if (shown())
        return;
    edits().replaceEffects(clips(), isNoiseSuppress, [this]() -> const Effect::Object* {
        if (!enabled_->isChecked())
            return nullptr;
        auto* effect = new Effect::AudioNoiseSuppress;
        effect->levelPercent = level_->value();
        return effect;
    });
}

void NoiseRemovalControlEditor::reset() { showEffect(nullptr); }

bool NoiseRemovalControlEditor::shown() const {
    for (const Timeline::Clip* clip : clips()) {
        const auto* suppress =
            dynamic_cast<const Effect::AudioNoiseSuppress*>(ClipEdits::findEffect(clip, isNoiseSuppress));
        if (enabled_->isChecked() ? !suppress || suppress->levelPercent != level_->value() : suppress != nullptr)
            return false;
    }
    return true;
}

void NoiseRemovalControlEditor::showEffect(const Effect::Object* effect) {
    const auto* suppress = dynamic_cast<const Effect::AudioNoiseSuppress*>(effect);
    const QSignalBlocker quietSwitch(enabled_);
    const QSignalBlocker quietLevel(level_);
    enabled_->setChecked(suppress != nullptr);
    level_->setValue(suppress ? suppress->levelPercent : Effect::AudioNoiseSuppress().levelPercent);
}
