#pragma once

#include "TutorialWidget.h"

class QLabel;

// The first start: adding files, recording from a camera, the timeline.
class TutorialEditorStart : public TutorialWidget {
    Q_OBJECT

public:
    explicit TutorialEditorStart(QWidget* parent);

    QString tutorialName() const override;
    void adjustPositions() override;
    void retranslate() override;

private:
    QLabel* addFilesArrow_;
    QLabel* timelineArrow_;
    QLabel* videoCamArrow_;
};
