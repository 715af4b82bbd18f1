#pragma once

#include "FilmMaker/AbstractPage.h"

namespace FilmMaker {

// A page of theme choices; the dialog does not show it yet.
class ThemePage : public AbstractPage {
    Q_OBJECT

public:
    explicit ThemePage(QWidget* parent = nullptr);
};

}  // namespace FilmMaker
