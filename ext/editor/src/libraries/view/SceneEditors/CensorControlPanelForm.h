#pragma once

class ConcealEditor;
class HighlightEditor;
class KComboBox;
class KStackedWidget;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QWidget;

// The form of the censor panel: the mask type, the chosen mask panel's mode
// buttons and settings, and the Apply button.
class Ui_CensorControlPanel {
public:
    QGridLayout* gridLayout_4 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* applyButton = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    KComboBox* typeCombo = nullptr;
    QStackedWidget* modesStacked = nullptr;
    QWidget* concealModesPage = nullptr;
    QWidget* highlightModesPage = nullptr;
    KStackedWidget* panelStacked = nullptr;
    ConcealEditor* concealPage = nullptr;
    HighlightEditor* highlightPage = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};
