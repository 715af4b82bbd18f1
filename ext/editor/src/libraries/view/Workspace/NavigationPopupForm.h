#pragma once

class QDialog;
class QListWidget;
class QVBoxLayout;

// The form of the navigation column's pop-up: one list of buttons.
class Ui_NavigationPopup {
public:
    QVBoxLayout* navigationLayout = nullptr;
    QListWidget* navigationList = nullptr;

    void setupUi(QDialog* popup);
    void retranslateUi(QDialog* popup);
};
