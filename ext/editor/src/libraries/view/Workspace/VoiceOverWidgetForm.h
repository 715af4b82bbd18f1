#pragma once

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLedMatrix;
class QSlider;
class QStackedWidget;
class QToolButton;
class QWidget;

// The form of the voice-over page: input, quality and volume with the level
// meter, the start and stop buttons and the message line.
class Ui_VoiceOverWidget {
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QComboBox* devicesComboBox = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* audioQualityComboBox = nullptr;
    QLabel* label_2 = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_3 = nullptr;
    QSlider* volumeSlider = nullptr;
    QLabel* label_4 = nullptr;
    QLedMatrix* peakValue = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* startRecordingPage = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QToolButton* startButton = nullptr;
    QWidget* stopRecorgingPage = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QToolButton* stopButton = nullptr;
    QLabel* errorLabel = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};
