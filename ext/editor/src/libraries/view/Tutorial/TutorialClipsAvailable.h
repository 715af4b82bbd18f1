#pragma once

#include "TutorialWidget.h"

class QLabel;

// The first clips on the timeline: the editing tools, the libraries and
// effects, and the export button.
class TutorialClipsAvailable : public TutorialWidget {
    Q_OBJECT

public:
    explicit TutorialClipsAvailable(QWidget* parent);

    QString tutorialName() const override;
    void adjustPositions() override;
    void retranslate() override;

private:
    QLabel* editPanelArrow_;
    QLabel* toolsArrow_;
    QLabel* exportArrow_;
};
