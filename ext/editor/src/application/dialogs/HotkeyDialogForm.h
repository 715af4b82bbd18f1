#pragma once

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The form of the keyboard shortcuts dialog: three groups of read-only
// rows (Project, Edit, Playback) in a scroll area over an OK button.
class Ui_HotkeyDialog {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QLabel* projectLabel = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* openLineEdit = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* newLineEdit = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* openProjectLineEdit = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* saveLineEdit = nullptr;
    QLabel* label_6 = nullptr;
    QLineEdit* saveAsLineEdit = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* editLabel = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* label_8 = nullptr;
    QLineEdit* splitLineEdit = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* freezeLineEdit = nullptr;
    QLabel* label = nullptr;
    QLineEdit* addKeyFrameLineEdit = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QLabel* playbackLabel = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* label_11 = nullptr;
    QLineEdit* fullscreenLineEdit = nullptr;
    QLabel* label_12 = nullptr;
    QLineEdit* forwardLineEdit = nullptr;
    QLabel* label_13 = nullptr;
    QLineEdit* backwardLineEdit = nullptr;
    QLabel* label_14 = nullptr;
    QLineEdit* nextFrameLineEdit = nullptr;
    QLabel* label_15 = nullptr;
    QLineEdit* prevFrameLineEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
