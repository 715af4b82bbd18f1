#include "view/ClipEditors/EqualizerControlEditor.h"

#include <interface/Effect/AudioEqualizer.h>
#include <interface/Effect/Id.h>
#include <interface/Statistics/AppliedNotifications.h>
#include <interface/Statistics/BroadcastingHelper.h>

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <cmath>
#include <vector>

namespace {

using Equalizer = Effect::AudioEqualizer;

bool isEqualizer(const Effect::Object& effect) { return effect.id == Effect::Id::AudioEqualizer; }

}  // namespace

struct EqualizerControlEditor::Impl {
    QComboBox* presets = nullptr;
    std::vector<QSlider*> bands;
    std::vector<QLabel*> frequencies;
    Statistics::BroadcastingHelper<Equalizer::Preset> statistics{"EqualizerControlEditor"};

    // Shows the equalizer; a null one (or one without bands) as "Flat".
    void showEffect(const Equalizer* equalizer) {
        const Equalizer shown = equalizer && !equalizer->multiband.empty()
                                    ? *equalizer
                                    : Equalizer::makePreset(Equalizer::Flat);
        const QSignalBlocker quiet(presets);
        presets->setCurrentIndex(shown.preset);
        showBands(shown);
    }
    void showBands(const Equalizer& equalizer) {
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const QSignalBlocker quiet(bands[i]);
            const double gain = i < equalizer.multiband.size() ? equalizer.multiband[i].gain.value() : 0.0;
            bands[i]->setValue(static_cast<int>(std::lround(gain * 100)));
        }
    }
    bool flat() const {
        for (const QSlider* band : bands)
            if (band->value() != 0)
                return false;
        return true;
    }
    // The equalizer the controls describe, or null when it would change nothing.
    Equalizer* make() const {
        if (flat())
            return nullptr;
        const auto preset = static_cast<Equalizer::Preset>(presets->currentIndex());
        auto* equalizer = new Equalizer(Equalizer::makePreset(preset));
        for (std::size_t i = 0; i < bands.size() && i < equalizer->multiband.size(); ++i)
            equalizer->multiband[i].gain = bands[i]->value() / 100.0;
        return equalizer;
    }
};

EqualizerControlEditor::EqualizerControlEditor(QWidget* parent)
    : ClipEditor(parent, Timeline::Clip::Audio, "EqualizerControlEditor"), d(std::make_unique<Impl>()) {
    auto* layout = new QGridLayout(this);
    d->presets = new QComboBox(this);
    d->presets->setObjectName("preset");
    for (int preset = Equalizer::Custom; preset <= Equalizer::LastPreset; ++preset)
        d->presets->addItem(QString());
    layout->addWidget(d->presets, 0, 0, 1, -1);
    const Equalizer bands = Equalizer::makePreset(Equalizer::Flat);
    for (std::size_t i = 0; i < bands.multiband.size(); ++i) {
        auto* slider = new QSlider(Qt::Vertical, this);
        slider->setObjectName(QStringLiteral("band%1").arg(i));
        slider->setRange(-2000, 2000);
        slider->setSingleStep(25);
        slider->setPageStep(100);
        auto* frequency = new QLabel(this);
        const int hertz = bands.multiband[i].centralFrequency;
        frequency->setText(hertz < 1000 ? QString::number(hertz) : QStringLiteral("%1k").arg(hertz / 1000));
        layout->addWidget(slider, 1, static_cast<int>(i));
        layout->addWidget(frequency, 2, static_cast<int>(i));
        d->bands.push_back(slider);
        d->frequencies.push_back(frequency);
        connect(slider, &QSlider::valueChanged, this, [this] {
            const QSignalBlocker quiet(d->presets);
            d->presets->setCurrentIndex(Equalizer::Custom);
            requestApply();
        });
    }
    connect(d->presets, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int preset) {
        if (preset != Equalizer::Custom)
            d->showBands(Equalizer::makePreset(static_cast<Equalizer::Preset>(preset)));
        requestApply();
    });
    d->showEffect(nullptr);
    retranslate();
}

EqualizerControlEditor::~EqualizerControlEditor() = default;

void EqualizerControlEditor::retranslate() {
    setHeaderText(tr("Equalizer"));
    for (int preset = Equalizer::Custom; preset <= Equalizer::LastPreset; ++preset)
        d->presets->setItemText(preset, tr(Equalizer::presetName(preset)));
}

bool EqualizerControlEditor::isApplied() const { return anyEffect(isEqualizer); }

void EqualizerControlEditor::clear() {
    edits().removeEffects(clips(), isEqualizer);
    d->showEffect(nullptr);
}

void EqualizerControlEditor::load() {
    d->showEffect(dynamic_cast<const Equalizer*>(shownEffect(isEqualizer)));
}

void EqualizerControlEditor::apply() {
    bool applied = false;
    edits().replaceEffects(clips(), isEqualizer, [&]() -> const Effect::Object* {
        Equalizer* equalizer = d->make();
        applied = applied || equalizer;
        return equalizer;
    });
    if (!applied)
        return;
    d->statistics.value = static_cast<Equalizer::Preset>(d->presets->currentIndex());
    d->statistics.pending = true;
    d->statistics.send();
}

void EqualizerControlEditor::reset() { d->showEffect(nullptr); }
