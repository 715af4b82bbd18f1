#pragma once

class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

// The form of the crop and rotate panel: the rotation slider and spin box
// over the Apply button.
class Ui_CropControlPanel {
public:
    QGridLayout* gridLayout_4 = nullptr;
    QHBoxLayout* rotationLayout = nullptr;
    QLabel* labelRotation = nullptr;
    QSlider* angleSlider = nullptr;
    QDoubleSpinBox* angleSpinBox = nullptr;
    QHBoxLayout* bottomLayout = nullptr;
    QPushButton* applyButton = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};
