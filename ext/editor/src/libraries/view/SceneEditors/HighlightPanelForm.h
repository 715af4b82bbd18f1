#pragma once

#include "MaskModesForm.h"

class KCustomSlider;
class KSpinBox;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The settings of the highlight panel: the mask's opacity and smooth
// border, and a frame's outline.
class Ui_HighlightPanel {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_3 = nullptr;
    KCustomSlider* highlightOpacitySlider = nullptr;
    KSpinBox* highlightOpacitySpin = nullptr;
    QLabel* label_4 = nullptr;
    KCustomSlider* highlightBorderSlider = nullptr;
    KSpinBox* highlightBorderSpin = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label = nullptr;
    QCheckBox* outline = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};

// The highlight panel's mode buttons, built into the host's container.
class Ui_HighlightModes : public Ui_MaskModes {
public:
    void setupUi(QWidget* container);
    void retranslateUi(QWidget* container);
};
