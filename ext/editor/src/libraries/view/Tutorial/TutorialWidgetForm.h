#pragma once

class QToolButton;
class QWidget;

// The form of a tutorial overlay: its close button, placed at run time.
class Ui_TutorialWidget {
public:
    QToolButton* closeButton = nullptr;

    void setupUi(QWidget* overlay);
    void retranslateUi(QWidget* overlay);
};
