#include "ConcealEditor.h"

#include "ConcealPanelForm.h"
#include "MaskControls.h"

#include <widgets/KCustomSlider.h>
#include <widgets/KSpinBox.h>
#include <widgets/KStackedWidget.h>
#include <util/ScopedFlagInvert.h>

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>

using namespace MaskControls;

ConcealEditor::ConcealEditor(QWidget* parent)
    : PubSub::Agent("ConcealEditor"),
      AbstractMaskEditorT({Effect::Id::MaskConceal}, parent),
      ui(std::make_unique<Ui_ConcealPanel>()),
      modesUi(std::make_unique<Ui_ConcealModes>()) {
    ui->setupUi(this);
    for (QSlider* slider :
         {static_cast<QSlider*>(ui->concealOpacitySlider), static_cast<QSlider*>(ui->concealBorderSlider),
          static_cast<QSlider*>(ui->concealPixelSizeSlider)})
        showValueAsToolTip(slider);
    connect(ui->concealOpacitySlider, &QSlider::valueChanged, this, [this](int value) {
        changeCurrentFrame([value](Effect::FrameConceal& frame) { frame.opacity = fromPercent(value); });
    });
    connect(ui->concealBorderSlider, &QSlider::valueChanged, this, [this](int value) {
        changeCurrentFrame([value](Effect::FrameConceal& frame) { frame.smoothness = fromPercent(value); });
    });
    connect(ui->outline, &QCheckBox::toggled, this,
            [this](bool on) { changeCurrentFrame([on](Effect::FrameConceal& frame) { frame.outline = on; }); });
    connect(ui->concealPixelSizeSlider, &QSlider::valueChanged, this, [this] { scheduleUnlessLoading(); });
}

ConcealEditor::~ConcealEditor() = default;

void ConcealEditor::retranslate() {
    ui->retranslateUi(this);
    if (modesWidget)
        modesUi->retranslateUi(modesWidget);
}

void ConcealEditor::setupModesUi(QWidget* container) {
    modesWidget = container;
    modesUi->setupUi(container);
    shapeGroup = exclusiveGroup(this, {modesUi->square, modesUi->round});
    methodGroup = exclusiveGroup(this, {modesUi->matte, modesUi->blur, modesUi->pixelate});
    frameControls = {ui->concealOpacitySlider,
                     ui->concealOpacitySpin,
                     ui->concealBorderSlider,
                     ui->concealBorderSpin,
                     ui->outline,
                     container};
    connect(shapeGroup, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton* button, bool checked) {
                if (!checked)
                    return;
                const int shape = button == modesUi->round ? 1 : 0;
                changeCurrentFrame([shape](Effect::FrameConceal& frame) { frame.shape = shape; });
            });
    connect(methodGroup, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton* button, bool checked) {
                if (!checked)
                    return;
                const bool pixels = button == modesUi->pixelate;
                ui->concealStackedWidget->setCurrentWidget(pixels ? ui->pixelatePage : ui->matteBlurPage);
                const int method = pixels ? 2 : button == modesUi->blur ? 1 : 0;
                changeCurrentFrame([method](Effect::FrameConceal& frame) { frame.method = method; });
            });
}

void ConcealEditor::loadPresetUi(const Effect::MaskConceal& mask) {
    Korvel::Util::ScopedFlagInvert loading(uiLoading);
    ui->concealPixelSizeSlider->setValue(toPercent(mask.pixelSize));
}

void ConcealEditor::storePresetUi(Effect::MaskConceal& mask) {
    mask.pixelSize = fromPercent(ui->concealPixelSizeSlider->value());
}

void ConcealEditor::loadFrameUi(const Effect::FrameConceal& frame) {
    Korvel::Util::ScopedFlagInvert loading(uiLoading);
    ui->concealOpacitySlider->setValue(toPercent(frame.opacity));
    ui->concealBorderSlider->setValue(toPercent(frame.smoothness));
    ui->outline->setChecked(frame.outline);
    if (!modesWidget)
        return;
    check({modesUi->matte, modesUi->blur, modesUi->pixelate}, frame.method);
    check({modesUi->square, modesUi->round}, frame.shape);
}

void ConcealEditor::enableFrameUi(bool enabled) { enableAll(frameControls, enabled); }
