#pragma once

class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QScrollBar;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of the tools page: the hint page, and the tools page with the
// Video and Audio header lists and the editor page of the open tool.
class Ui_ToolsetWidget {
public:
    QGridLayout* gridLayout = nullptr;
    QStackedWidget* pageStack = nullptr;
    QWidget* emptyPage = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QLabel* conditionLabel = nullptr;
    QWidget* toolsPage = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QStackedWidget* editorsStack = nullptr;
    QWidget* headersPage = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QHBoxLayout* horizontalLayout_9 = nullptr;
    QToolButton* videoTab = nullptr;
    QToolButton* audioTab = nullptr;
    QStackedWidget* headersStack = nullptr;
    QWidget* video = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QScrollArea* videoArea = nullptr;
    QWidget* videoHeadersList = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QScrollBar* videoScrollBar = nullptr;
    QWidget* audio = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QScrollArea* audioArea = nullptr;
    QWidget* audioHeadersList = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QScrollBar* audioScrollBar = nullptr;
    QWidget* editorPage = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QFrame* editorHeaderFrame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* backButton = nullptr;
    QLabel* editorHeader = nullptr;
    QCheckBox* appliedCheckBox = nullptr;
    QStackedWidget* toolStack = nullptr;

    void setupUi(QWidget* toolset);
    void retranslateUi(QWidget* toolset);
};
