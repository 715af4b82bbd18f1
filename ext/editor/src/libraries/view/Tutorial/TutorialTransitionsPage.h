#pragma once

#include "TutorialCollectionPage.h"

// The tutorial of the transitions page.
class TutorialTransitionsPage : public TutorialCollectionPage {
    Q_OBJECT

public:
    explicit TutorialTransitionsPage(QWidget* parent)
        : TutorialCollectionPage(parent, "transitionsButton", "transitionCollectionWidget", "TutorialTransitionsPage",
                                 QT_TRANSLATE_NOOP("TutorialTransitionsPage", "To add a transition, drag it between the clips you want to join")) {}
};
