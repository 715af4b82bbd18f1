#pragma once

class KLabel;
class KSliderButton;
class KTimelineSlider;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QToolButton;
class QWidget;

// The form of one music track row: name, kept length, trim boxes, play
// button, position slider, volume button and remove button.
class Ui_AudioWidget {
public:
    QHBoxLayout* horizontalLayout = nullptr;
    KLabel* name = nullptr;
    KLabel* duration = nullptr;
    QGridLayout* gridLayout = nullptr;
    QCheckBox* leftBorderButton = nullptr;
    QCheckBox* rightBorderButton = nullptr;
    QToolButton* playButton = nullptr;
    KTimelineSlider* timeSlider = nullptr;
    KSliderButton* volumeButton = nullptr;
    QToolButton* deleteButton = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
