#pragma once

class QFrame;
class QGridLayout;
class QVBoxLayout;
class TimelineGraphicsView;
class TimelineRuler;

// The form of the timeline widget: the ruler strip over the graphics view.
class Ui_TimelineWidget {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* rulerBackgroundFrame = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    TimelineRuler* ruler = nullptr;
    TimelineGraphicsView* timelineView = nullptr;

    void setupUi(QFrame* widget);
};
