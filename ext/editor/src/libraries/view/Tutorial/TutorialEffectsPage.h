#pragma once

#include "TutorialCollectionPage.h"

// The tutorial of the effects page.
class TutorialEffectsPage : public TutorialCollectionPage {
    Q_OBJECT

public:
    explicit TutorialEffectsPage(QWidget* parent)
        : TutorialCollectionPage(parent, "effectsButton", "effectCollectionWidget", "TutorialEffectsPage",
                                 QT_TRANSLATE_NOOP("TutorialEffectsPage", "To apply an effect, drag it onto a clip")) {}
};
