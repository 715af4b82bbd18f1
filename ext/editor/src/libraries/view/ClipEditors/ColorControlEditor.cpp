#include "view/ClipEditors/ColorControlEditor.h"

#include <interface/Effect/AutoEnhance.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/ManualEnhance.h>

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <functional>
#include <vector>

namespace {

bool isColor(const Effect::Object& effect) {
    return effect.id == Effect::Id::AutoEnhance || effect.id == Effect::Id::ManualEnhance;
}

// One switch of the automatic correction.
struct AutoSwitch {
    const char* name;
    bool Effect::AutoEnhance::*field;
};

const AutoSwitch autoSwitches[] = {
    {"magicEnhance", &Effect::AutoEnhance::magicEnhance},
    {"autoContrast", &Effect::AutoEnhance::autoContrast},
    {"autoSaturation", &Effect::AutoEnhance::autoSaturation},
    {"autoWhiteBalance", &Effect::AutoEnhance::autoWhiteBalance},
};

// One slider of the manual correction; factors are shown in hundredths.
struct ManualSlider {
    const char* name;
    int lowest;
    int highest;
    int rest;
    std::function<int(const Effect::ManualEnhance&)> get;
    std::function<void(Effect::ManualEnhance&, int)> set;
};

ManualSlider whole(const char* name, int lowest, int highest, Effect::Bounded<int> Effect::ManualEnhance::*field) {
    return {name, lowest, highest, 0, [field](const Effect::ManualEnhance& e) { return (e.*field).value(); },
            [field](Effect::ManualEnhance& e, int v) { e.*field = v; }};
}

ManualSlider factor(const char* name, int lowest, int highest, Effect::Bounded<double> Effect::ManualEnhance::*field) {
    return {name, lowest, highest, 100,
            [field](const Effect::ManualEnhance& e) { return static_cast<int>(std::lround((e.*field).value() * 100)); },
            [field](Effect::ManualEnhance& e, int v) { e.*field = v / 100.0; }};
}

const std::vector<ManualSlider>& manualSliders() {
    static const std::vector<ManualSlider> sliders{
        factor("gamma", 10, 400, &Effect::ManualEnhance::gamma),
        whole("highlights", -100, 100, &Effect::ManualEnhance::highlights),
        whole("shadows", -100, 100, &Effect::ManualEnhance::shadows),
        whole("brightness", -100, 100, &Effect::ManualEnhance::brightness),
        whole("contrast", -100, 100, &Effect::ManualEnhance::contrast),
        factor("saturation", 0, 400, &Effect::ManualEnhance::saturation),
        whole("hue", -180, 180, &Effect::ManualEnhance::hue),
        whole("temperature", -100, 100, &Effect::ManualEnhance::temperature),
        whole("tint", -100, 100, &Effect::ManualEnhance::tint),
    };
    return sliders;
}

}  // namespace

struct ColorControlEditor::Impl {
    std::vector<QCheckBox*> switches;
    std::vector<QSlider*> sliders;
    std::vector<QLabel*> labels;

    bool anySwitch() const {
        for (const QCheckBox* box : switches)
            if (box->isChecked())
                return true;
        return false;
    }
    bool anySlider() const {
        for (std::size_t i = 0; i < sliders.size(); ++i)
            if (sliders[i]->value() != manualSliders()[i].rest)
                return true;
        return false;
    }
    void clearSwitches() {
        for (QCheckBox* box : switches) {
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
    }
    void restSliders() {
        for (std::size_t i = 0; i < sliders.size(); ++i) {
            const QSignalBlocker quiet(sliders[i]);
            sliders[i]->setValue(manualSliders()[i].rest);
        }
    }
    void showEffect(const Effect::Object* effect) {
        clearSwitches();
        restSliders();
        if (const auto* automatic = dynamic_cast<const Effect::AutoEnhance*>(effect)) {
            for (std::size_t i = 0; i < switches.size(); ++i) {
                const QSignalBlocker quiet(switches[i]);
                switches[i]->setChecked(automatic->*autoSwitches[i].field);
            }
        } else if (const auto* manual = dynamic_cast<const Effect::ManualEnhance*>(effect)) {
            for (std::size_t i = 0; i < sliders.size(); ++i) {
                const QSignalBlocker quiet(sliders[i]);
                sliders[i]->setValue(manualSliders()[i].get(*manual));
            }
        }
    }
    // The effect the controls describe; null when they are at rest.
    const Effect::Object* make() const {
        if (anySwitch()) {
            auto* effect = new Effect::AutoEnhance;
            for (std::size_t i = 0; i < switches.size(); ++i)
                effect->*autoSwitches[i].field = switches[i]->isChecked();
            return effect;
        }
        if (anySlider()) {
            auto* effect = new Effect::ManualEnhance;
            for (std::size_t i = 0; i < sliders.size(); ++i)
                manualSliders()[i].set(*effect, sliders[i]->value());
            return effect;
        }
        return nullptr;
    }
};

ColorControlEditor::ColorControlEditor(QWidget* parent)
    : ClipEditor(parent, Timeline::Clip::Video, "ColorControlEditor"), d(std::make_unique<Impl>()) {
    auto* layout = new QVBoxLayout(this);
    for (const AutoSwitch& entry : autoSwitches) {
        auto* box = new QCheckBox(this);
        box->setObjectName(entry.name);
        layout->addWidget(box);
        d->switches.push_back(box);
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                d->restSliders();
            requestApply();
        });
    }
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (const ManualSlider& entry : manualSliders()) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(entry.name);
        slider->setRange(entry.lowest, entry.highest);
        slider->setValue(entry.rest);
        auto* label = new QLabel(this);
        form->addRow(label, slider);
        d->sliders.push_back(slider);
        d->labels.push_back(label);
        connect(slider, &QSlider::valueChanged, this, [this] {
            d->clearSwitches();
            requestApply();
        });
    }
    retranslate();
}

ColorControlEditor::~ColorControlEditor() = default;

void ColorControlEditor::retranslate() {
    setHeaderText(tr("Color"));
    const QString switchTexts[] = {tr("Auto enhance"), tr("Auto contrast"), tr("Auto saturation"),
                                   tr("Auto white balance")};
    for (std::size_t i = 0; i < d->switches.size(); ++i)
        d->switches[i]->setText(switchTexts[i]);
    const QString sliderTexts[] = {tr("Gamma"),      tr("Highlights"), tr("Shadows"),
                                   tr("Brightness"), tr("Contrast"),   tr("Saturation"),
                                   tr("Hue"),        tr("Temperature"), tr("Tint")};
    for (std::size_t i = 0; i < d->labels.size(); ++i)
        d->labels[i]->setText(sliderTexts[i]);
}

bool ColorControlEditor::isApplied() const { return anyEffect(isColor); }

void ColorControlEditor::clear() {
    edits().removeEffects(clips(), isColor);
    d->showEffect(nullptr);
}

void ColorControlEditor::load() { d->showEffect(shownEffect(isColor)); }

void ColorControlEditor::apply() { edits().replaceEffects(clips(), isColor, [this] { return d->make(); }); }

void ColorControlEditor::reset() { d->showEffect(nullptr); }
