#pragma once

class QDialog;
class QFrame;
class QGridLayout;
class QRadioButton;
class QVBoxLayout;

// The form of the stabilization window: the parameters on the left, the
// player with its original/stabilized switch on the right.
class Ui_StabilizationSetupDialog {
public:
    QGridLayout* gridLayout = nullptr;
    QFrame* settingsFrame = nullptr;
    QVBoxLayout* settingsLayout = nullptr;
    QFrame* line = nullptr;
    QFrame* previewFrame = nullptr;
    QFrame* switcherFrame = nullptr;
    QRadioButton* origin = nullptr;
    QFrame* line_2 = nullptr;
    QRadioButton* stabilized = nullptr;
    QFrame* playerFrame = nullptr;
    QVBoxLayout* playerLayout = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
