#pragma once

class AccelerationSettingsWidget;
class KLabel;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of the preferences: the page buttons over the General, Files,
// Sharing and Acceleration pages, and OK and Cancel.
class Ui_PreferencesDialog {
public:
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* holderFrame = nullptr;
    QFrame* tabsFrame = nullptr;
    QToolButton* general = nullptr;
    QFrame* filesDelimiter = nullptr;
    QToolButton* files = nullptr;
    QFrame* sharingDelimeter = nullptr;
    QToolButton* sharing = nullptr;
    QFrame* accelerationDelimiter = nullptr;
    QToolButton* acceleration = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    QWidget* generalTab = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* labelLanguage = nullptr;
    QComboBox* languageComboBox = nullptr;
    QCheckBox* checkForUpdatesCheckBox = nullptr;
    KLabel* checkForUpdatesLabel = nullptr;
    QCheckBox* newProjectCheckBox = nullptr;
    KLabel* newProjectLabel = nullptr;
    QCheckBox* statisticsCheckBox = nullptr;
    KLabel* statisticsLabel = nullptr;
    QFrame* hLine = nullptr;
    QCheckBox* softwareOpenglCheckBox = nullptr;
    KLabel* softwareOpenglLabel = nullptr;
    QFrame* hLine_2 = nullptr;
    QCheckBox* notificationsCheckBox = nullptr;
    KLabel* notificationsLabel = nullptr;

    QWidget* filesTab = nullptr;
    QLabel* labelProjectPath = nullptr;
    QLineEdit* projectSavePath = nullptr;
    QToolButton* projectSavePathButton = nullptr;
    QLabel* labelVideoSavePath = nullptr;
    QLineEdit* videoSavePath = nullptr;
    QToolButton* videoSavePathButton = nullptr;
    QLabel* labelAudioRecordPath = nullptr;
    QLineEdit* audioRecordPath = nullptr;
    QToolButton* audioRecordPathButton = nullptr;
    QLabel* labelStabilizedFilePath = nullptr;
    QLineEdit* stabilizedFilePath = nullptr;
    QToolButton* stabilizedFilePathButton = nullptr;

    QWidget* sharingTab = nullptr;
    QWidget* sharingWidget = nullptr;

    QWidget* accelerationTab = nullptr;
    AccelerationSettingsWidget* accelerationSettings = nullptr;

    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
