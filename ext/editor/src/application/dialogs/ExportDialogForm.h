#pragma once

class KComboBox;
class QDialog;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of the export dialog: a column of navigation buttons, one per
// preset group, beside the group's presets and the output settings, the
// estimated figures, the error frame and the Export button.
class Ui_ExportDialog {
public:
    QVBoxLayout* verticalLayout_4 = nullptr;
    QFrame* globalFrame = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QToolButton* saveAsVideoButton = nullptr;
    QToolButton* saveOnlyAudioButton = nullptr;
    QToolButton* saveForMobileDevicesButton = nullptr;
    QToolButton* saveForTVsButton = nullptr;
    QToolButton* uploadOnlineButton = nullptr;
    QFrame* vLine0 = nullptr;
    QFrame* vLine1 = nullptr;
    QFrame* vLine2 = nullptr;
    QFrame* vLine3 = nullptr;
    QFrame* vLine4 = nullptr;
    QStackedWidget* contentWidget = nullptr;
    QWidget* generalPage = nullptr;
    QWidget* sharingPage = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QListView* presetList = nullptr;
    QFrame* infoFrame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* labelTitle = nullptr;
    QLineEdit* titleLineEdit = nullptr;
    QLabel* labelSaveTo = nullptr;
    KComboBox* destination = nullptr;
    QPushButton* browseButton = nullptr;
    QLabel* labelQuality = nullptr;
    QWidget* qualityWidget = nullptr;
    QRadioButton* qualityGood = nullptr;
    QRadioButton* qualityBetter = nullptr;
    QRadioButton* qualityBest = nullptr;
    QLabel* labelResolution = nullptr;
    QLabel* labelSettingsValue = nullptr;
    QLabel* labelEstimatedSize = nullptr;
    QLabel* labelEstimatedSizeValue = nullptr;
    QLabel* labelDuration = nullptr;
    QLabel* labelDurationValue = nullptr;
    QPushButton* settingsButton = nullptr;
    QFrame* errorFrame = nullptr;
    QLabel* error = nullptr;
    QPushButton* exportButton = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
