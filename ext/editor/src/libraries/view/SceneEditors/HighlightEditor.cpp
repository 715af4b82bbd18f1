#include "HighlightEditor.h"

#include "HighlightPanelForm.h"
#include "MaskControls.h"

#include <widgets/KCustomSlider.h>
#include <util/ScopedFlagInvert.h>

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>

using namespace MaskControls;

HighlightEditor::HighlightEditor(QWidget* parent)
    : PubSub::Agent("HighlightEditor"),
      AbstractMaskEditorT({Effect::Id::MaskHighlight}, parent),
      ui(std::make_unique<Ui_HighlightPanel>()),
      modesUi(std::make_unique<Ui_HighlightModes>()) {
    ui->setupUi(this);
    showValueAsToolTip(ui->highlightOpacitySlider);
    showValueAsToolTip(ui->highlightBorderSlider);
    connect(ui->highlightOpacitySlider, &QSlider::valueChanged, this, [this] { scheduleUnlessLoading(); });
    connect(ui->highlightBorderSlider, &QSlider::valueChanged, this, [this] { scheduleUnlessLoading(); });
    connect(ui->outline, &QCheckBox::toggled, this,
            [this](bool on) { changeCurrentFrame([on](Effect::FrameHighlight& frame) { frame.outline = on; }); });
}

HighlightEditor::~HighlightEditor() = default;

void HighlightEditor::retranslate() {
    ui->retranslateUi(this);
    if (modesWidget)
        modesUi->retranslateUi(modesWidget);
}

void HighlightEditor::setupModesUi(QWidget* container) {
    modesWidget = container;
    modesUi->setupUi(container);
    shapeGroup = exclusiveGroup(this, {modesUi->square, modesUi->round});
    methodGroup = exclusiveGroup(this, {modesUi->matte, modesUi->blur});
    frameControls = {ui->outline, modesUi->square, modesUi->round};
    connect(shapeGroup, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton* button, bool checked) {
                if (!checked)
                    return;
                const int shape = button == modesUi->round ? 1 : 0;
                changeCurrentFrame([shape](Effect::FrameHighlight& frame) { frame.shape = shape; });
            });
    // The method belongs to the mask: the next store reads it.
    connect(methodGroup, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton*, bool checked) {
                if (checked)
                    scheduleUnlessLoading();
            });
}

void HighlightEditor::loadPresetUi(const Effect::MaskHighlight& mask) {
    Korvel::Util::ScopedFlagInvert loading(uiLoading);
    ui->highlightBorderSlider->setValue(toPercent(mask.smoothness));
    ui->highlightOpacitySlider->setValue(toPercent(mask.opacity));
    if (modesWidget)
        check({modesUi->matte, modesUi->blur}, mask.method);
}

void HighlightEditor::storePresetUi(Effect::MaskHighlight& mask) {
    mask.smoothness = fromPercent(ui->highlightBorderSlider->value());
    mask.opacity = fromPercent(ui->highlightOpacitySlider->value());
    if (!methodGroup)
        return;
    if (methodGroup->checkedButton() == modesUi->matte)
        mask.method = 0;
    else if (methodGroup->checkedButton() == modesUi->blur)
        mask.method = 1;
}

void HighlightEditor::loadFrameUi(const Effect::FrameHighlight& frame) {
    Korvel::Util::ScopedFlagInvert loading(uiLoading);
    ui->outline->setChecked(frame.outline);
    if (modesWidget)
        check({modesUi->square, modesUi->round}, frame.shape);
}

void HighlightEditor::enableFrameUi(bool enabled) { enableAll(frameControls, enabled); }
