#pragma once

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QVBoxLayout;

// The form of the project settings dialog: a place for the settings
// editor over OK and Cancel.
class Ui_ProjectSettingsDialog {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* settingsLayout = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
