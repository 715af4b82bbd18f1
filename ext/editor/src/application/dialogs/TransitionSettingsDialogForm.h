#pragma once

class KLabel;
class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;

// The form of the transition properties dialog: the applied transition with
// its remove button, the duration with the apply-to-all option, the overlap
// strategies and the OK, Cancel and Restore Defaults buttons.
class Ui_TransitionSettingsDialog {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* transitionFrame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* appliedTransitionLabel = nullptr;
    QFrame* frame_2 = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    QLabel* transitionNameLabel = nullptr;
    QToolButton* removeTransitionButton = nullptr;
    QLabel* transitionDurationLabel = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QTimeEdit* transitionDurationEdit = nullptr;
    QLabel* labelSec = nullptr;
    QFrame* horizontalFrame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QCheckBox* applyToAllTransitions = nullptr;
    KLabel* klabel = nullptr;
    QLabel* overlapStrategyLabel = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QRadioButton* strategySmart = nullptr;
    QToolButton* strategyHelp = nullptr;
    QRadioButton* strategyFreeze = nullptr;
    QRadioButton* strategyStretch = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Connects the controls to the dialog's slots of the same names.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
