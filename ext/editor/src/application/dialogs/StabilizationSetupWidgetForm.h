#pragma once

class KComboBox;
class KCustomSlider;
class KSpinBox;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The form of the stabilization parameters: caption and help, the basic
// sliders, the collapsible advanced ones, the start button and OK/Cancel.
class Ui_StabilizationSetupWidget {
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* stabilizeWidgetCaption = nullptr;
    QLabel* stabilizeInfo = nullptr;
    QToolButton* stabilizeHelp = nullptr;
    QFrame* basicParams = nullptr;
    QLabel* label_accuracy = nullptr;
    KCustomSlider* accuracy = nullptr;
    KSpinBox* spinBox_accuracy = nullptr;
    QLabel* label_shakiness = nullptr;
    KCustomSlider* shakiness = nullptr;
    KSpinBox* spinBox_shakiness = nullptr;
    QFrame* advancedParams = nullptr;
    QLabel* label_stepsize = nullptr;
    KCustomSlider* stepsize = nullptr;
    KSpinBox* spinBox_stepsize = nullptr;
    QLabel* label_smoothing = nullptr;
    KCustomSlider* smoothing = nullptr;
    KSpinBox* spinBox_smoothing = nullptr;
    QLabel* label_optzoom = nullptr;
    KComboBox* optzoom = nullptr;
    QFrame* frameExpand = nullptr;
    QToolButton* expandButton = nullptr;
    QPushButton* startButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
