#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

// The bar of a mask panel on the player: add a frame, delete the selected.
class Ui_CensorPlayerPanel {
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_9 = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;

    void setupUi(QWidget* bar);
    void retranslateUi(QWidget* bar);
};
