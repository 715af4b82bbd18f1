#pragma once

#include "TutorialCollectionPage.h"

// The tutorial of the callouts page.
class TutorialCalloutsPage : public TutorialCollectionPage {
    Q_OBJECT

public:
    explicit TutorialCalloutsPage(QWidget* parent)
        : TutorialCollectionPage(parent, "calloutsButton", "calloutCollectionWidget", "TutorialCalloutsPage",
                                 QT_TRANSLATE_NOOP("TutorialCalloutsPage", "To add a callout, drag it onto the title track")) {}
};
