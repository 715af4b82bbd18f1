#pragma once

class KLabel;
class ModeButton;
class QDialog;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The form of the start dialog: logo, help and close in the top row, the
// "Open project" link, and the two mode buttons. Object names are those
// that the style sheet addresses.
class Ui_StartDialog {
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* topLayout = nullptr;
    QLabel* logo = nullptr;
    QToolButton* help = nullptr;
    QToolButton* close = nullptr;
    QHBoxLayout* projectLayout = nullptr;
    KLabel* openProject = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* mainLayout = nullptr;
    ModeButton* fullMode = nullptr;
    ModeButton* easyMode = nullptr;
    QHBoxLayout* bottomLayout = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
