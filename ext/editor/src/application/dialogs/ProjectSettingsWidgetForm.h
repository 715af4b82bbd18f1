#pragma once

class KComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The form of the project settings editor: frame size (preset list and
// typed width and height with the aspect lock), resize method, frame rate,
// sample rate and channels.
class Ui_ProjectSettingsWidget {
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* whLabel = nullptr;
    QLabel* resizeLabel = nullptr;
    KComboBox* geometry = nullptr;
    KComboBox* resizeMethod = nullptr;
    QToolButton* resizeHelp = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLineEdit* width = nullptr;
    QLabel* xLabel = nullptr;
    QLineEdit* height = nullptr;
    QToolButton* keepRatioButton = nullptr;
    QLabel* fpsLabel = nullptr;
    KComboBox* fps = nullptr;
    QLabel* sampleLabel = nullptr;
    QLabel* channelsLabel = nullptr;
    KComboBox* sampleRate = nullptr;
    KComboBox* channels = nullptr;

    // Connects the controls to the widget's slots of the same names.
    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
