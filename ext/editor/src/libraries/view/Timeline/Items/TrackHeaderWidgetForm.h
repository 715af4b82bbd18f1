#pragma once

class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of a track header: the track's picture over the hide and mute
// buttons. Its look comes from the header's style sheet.
class Ui_TrackHeaderWidget {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* image = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* hide = nullptr;
    QSpacerItem* spacer = nullptr;
    QToolButton* mute = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
