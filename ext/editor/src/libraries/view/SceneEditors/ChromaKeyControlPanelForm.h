#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

namespace Korvel::Gui {
class WidgetColorPickerButton;
}

// The form of the chroma key panel: the key colour and the four settings,
// each a slider with its spin box, over the Apply button.
class Ui_ChromaKeyControlPanel {
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* usageLabel = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_3 = nullptr;
    Korvel::Gui::WidgetColorPickerButton* colorPicker = nullptr;
    QLabel* label = nullptr;
    QSlider* toleranceSlider = nullptr;
    QSpinBox* toleranceSpinBox = nullptr;
    QLabel* label_2 = nullptr;
    QSlider* noiseSlider = nullptr;
    QSpinBox* noizeSpinBox = nullptr;
    QLabel* label_5 = nullptr;
    QSlider* harshnessSlider = nullptr;
    QSpinBox* harshnessSpinBox = nullptr;
    QLabel* label_6 = nullptr;
    QSlider* transparencySlider = nullptr;
    QSpinBox* transparencySpinBox = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* applyButton = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};
