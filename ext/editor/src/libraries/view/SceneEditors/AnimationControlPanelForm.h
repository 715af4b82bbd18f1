#pragma once

class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

// The form of the keyframe animation panel: the add page, which creates a
// first animation, and the edit page with the edited key's angle and
// opacity over the button that adds keys.
class Ui_AnimationControlPanel {
public:
    QGridLayout* gridLayout_4 = nullptr;
    QFrame* editPage = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QFrame* editFrame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QSlider* opacitySlider = nullptr;
    QSpinBox* opacitySpinBox = nullptr;
    QLabel* labelAngle = nullptr;
    QLabel* labelOpacity = nullptr;
    QDoubleSpinBox* angleSpinBox = nullptr;
    QPushButton* addPointButton = nullptr;
    QFrame* addPage = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QPushButton* addPresetButton = nullptr;
    QLabel* label = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};
