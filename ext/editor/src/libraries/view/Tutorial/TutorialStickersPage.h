#pragma once

#include "TutorialCollectionPage.h"

// The tutorial of the stickers page.
class TutorialStickersPage : public TutorialCollectionPage {
    Q_OBJECT

public:
    explicit TutorialStickersPage(QWidget* parent)
        : TutorialCollectionPage(parent, "stickersButton", "stickerCollectionWidget", "TutorialStickersPage",
                                 QT_TRANSLATE_NOOP("TutorialStickersPage", "To add a sticker, drag it onto the title track")) {}
};
