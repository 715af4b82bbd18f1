#pragma once

class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QToolButton;
class QWidget;

// The form of the edit strip: a frame of thirteen tool buttons at the left
// and a spacer taking the rest of the width.
class Ui_EditPanel {
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QToolButton* undoButton = nullptr;
    QToolButton* redoButton = nullptr;
    QToolButton* deleteButton = nullptr;
    QToolButton* splitButton = nullptr;
    QToolButton* rotateButton = nullptr;
    QToolButton* cropButton = nullptr;
    QToolButton* colorBalanceButton = nullptr;
    QToolButton* slideShowButton = nullptr;
    QToolButton* voiceOverButton = nullptr;
    QToolButton* editButton = nullptr;
    QToolButton* audioEditButton = nullptr;
    QToolButton* screenRecordButton = nullptr;
    QToolButton* videoRecordButton = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;

    void setupUi(QWidget* panel);
    // Tooltips, and the conditions that pass through translation.
    void retranslateUi(QWidget* panel);
};
