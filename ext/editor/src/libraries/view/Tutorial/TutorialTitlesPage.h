#pragma once

#include "TutorialCollectionPage.h"

// The tutorial of the titles page.
class TutorialTitlesPage : public TutorialCollectionPage {
    Q_OBJECT

public:
    explicit TutorialTitlesPage(QWidget* parent)
        : TutorialCollectionPage(parent, "titlesButton", "titleCollectionWidget", "TutorialTitlesPage",
                                 QT_TRANSLATE_NOOP("TutorialTitlesPage", "To add a title, drag it onto the title track")) {}
};
