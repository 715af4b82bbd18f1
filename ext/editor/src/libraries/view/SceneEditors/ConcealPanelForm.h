#pragma once

#include "MaskModesForm.h"

class KCustomSlider;
class KSpinBox;
class KStackedWidget;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The settings of the conceal panel: a frame's opacity and smooth border,
// or the mask's pixel size, and a frame's outline.
class Ui_ConcealPanel {
public:
    QVBoxLayout* verticalLayout = nullptr;
    KStackedWidget* concealStackedWidget = nullptr;
    QWidget* matteBlurPage = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_5 = nullptr;
    KCustomSlider* concealOpacitySlider = nullptr;
    KSpinBox* concealOpacitySpin = nullptr;
    QLabel* label_6 = nullptr;
    KCustomSlider* concealBorderSlider = nullptr;
    KSpinBox* concealBorderSpin = nullptr;
    QWidget* pixelatePage = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* label_2 = nullptr;
    KCustomSlider* concealPixelSizeSlider = nullptr;
    KSpinBox* concealPixelSizeSpin = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label = nullptr;
    QCheckBox* outline = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};

// The conceal panel's mode buttons, built into the host's container.
class Ui_ConcealModes : public Ui_MaskModes {
public:
    QToolButton* pixelate = nullptr;

    void setupUi(QWidget* container);
    void retranslateUi(QWidget* container);
};
