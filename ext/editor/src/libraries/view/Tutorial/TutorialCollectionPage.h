#pragma once

#include "TutorialWidget.h"

class QLabel;

// A collection page's tutorial: the page's navigation button, the timeline
// and the first item the collection shows, with a callout on dragging it at
// the item, or beside the button while the collection shows none.
class TutorialCollectionPage : public TutorialWidget {
    Q_OBJECT

public:
    void adjustPositions() override;
    void retranslate() override;

protected:
    // `context` is the page's class name, which translates `text`.
    TutorialCollectionPage(QWidget* parent, const char* buttonId, const char* viewId, const char* context,
                           const char* text);

private:
    QLabel* dropArrow_;
    const char* buttonId_;
    const char* context_;
    const char* text_;
};
