#pragma once

class KLabel;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

// The form of the acceleration page: a row per accelerator (box, label,
// picture) and the vendors' "Learn more" links.
class Ui_AccelerationSettingsWidget {
public:
    QGridLayout* gridLayout = nullptr;
    QCheckBox* useIntelMediaHW = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    KLabel* labelIntelMediaHW = nullptr;
    QLabel* pictureIntelMediaHW = nullptr;
    QCheckBox* useIntelMediaSW = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    KLabel* labelIntelMediaSW = nullptr;
    QLabel* pictureIntelMediaSW = nullptr;
    QLabel* intelMediaLearnMore = nullptr;
    QCheckBox* useNVENC = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    KLabel* labelNVENC = nullptr;
    QLabel* pictureNVENC = nullptr;
    QLabel* nvencLearnMore = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
