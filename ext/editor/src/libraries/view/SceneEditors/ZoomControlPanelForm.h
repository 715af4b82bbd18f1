#pragma once

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The form of the pan-and-zoom panel: the row of presets, which the panel
// fills, over the add and preview buttons.
class Ui_ZoomControlPanel {
public:
    QGridLayout* gridLayout_4 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* addPresetButton = nullptr;
    QPushButton* previewButton = nullptr;
    QGridLayout* presetsLayout = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};
