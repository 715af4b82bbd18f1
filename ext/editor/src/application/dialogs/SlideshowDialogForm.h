#pragma once

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QTimeEdit;

// The form of the transition wizard: the transition list and the
// transition and slide durations over OK and Cancel.
class Ui_SlideshowDialog {
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* lableTitle = nullptr;
    QComboBox* transitions = nullptr;
    QLabel* labelTransitionDuration = nullptr;
    QTimeEdit* transitoinDuration = nullptr;
    QLabel* labelSlideDuration = nullptr;
    QTimeEdit* slideDuration = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Connects the controls to the dialog's slots of the same names.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
