#pragma once

class NavigationButton;
class QWidget;

// The form of the navigation column: twelve buttons without a layout; the
// column stacks them at run time.
class Ui_NavigationPanel {
public:
    NavigationButton* toolButton_01 = nullptr;
    NavigationButton* toolButton_02 = nullptr;
    NavigationButton* toolButton_03 = nullptr;
    NavigationButton* toolButton_04 = nullptr;
    NavigationButton* toolButton_05 = nullptr;
    NavigationButton* toolButton_06 = nullptr;
    NavigationButton* toolButton_07 = nullptr;
    NavigationButton* toolButton_08 = nullptr;
    NavigationButton* toolButton_09 = nullptr;
    NavigationButton* toolButton_10 = nullptr;
    NavigationButton* toolButton_11 = nullptr;
    NavigationButton* toolButton_12 = nullptr;

    void setupUi(QWidget* panel);
    // Tooltips and names.
    void retranslateUi(QWidget* panel);
};
